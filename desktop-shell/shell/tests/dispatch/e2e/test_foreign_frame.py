"""A foreign page framed by a platform page cannot call any command: it has
no page API, its requests to the IPC scheme without the invoke key (or with
a wrong one) are never answered, and even with the key its own origin is
refused by the access table. Its script message with a wrong key is dropped.
The platform page around it keeps its access."""

import urllib.parse

from dispatch_sandbox import FOREIGN_HOST, main
from harness.testing import check, check_equal
from host_plan import Step, ok

WRONG_KEY_LINE = "a page command came with a wrong invoke key and was dropped"


def run(ctx):
    frame = f"https://{FOREIGN_HOST}/frame_probe.html"
    page = (f"https://{ctx.config.platform_host}/frame_host.html?frame="
            + urllib.parse.quote(frame, safe="") + "&key={key}")
    step = Step("main", page, timeout_ms=20000)
    step.page_global("__frameProbe").call("movek_app_ready", {}, ok(None))
    process, lines = ctx.check_steps([step])
    found = lines[0]["results"][0]["global"]
    check(found is not None, "the frame posted nothing")
    check_equal(found["origin"], f"https://{FOREIGN_HOST}", "the frame's origin")
    check_equal(found["pageApi"], "undefined", "page API in the frame")
    check_equal(found["internals"], "undefined", "bridge in the frame")
    check_equal(found["noKey"], {"pending": True}, "IPC request without a key")
    check_equal(found["wrongKey"], {"pending": True}, "IPC request with a wrong key")
    check_equal(found["realKey"], {"status": 400, "body": "Command movek_app_ready not allowed by ACL"},
                "IPC request with the real key from the foreign origin")
    dropped = process.stderr().count(WRONG_KEY_LINE)
    expected = 3 if found["messageChannel"] else 2
    check_equal(dropped, expected, "calls dropped for a wrong key")
    check(found["messageChannel"] in (True, False), "message channel probe")
    print(f"script-message channel visible in the frame: {found['messageChannel']}")


if __name__ == "__main__":
    main(run)
