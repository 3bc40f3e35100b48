"""Frames inside the panel, each handed the real invoke key: a foreign
frame and a sandboxed frame (an opaque origin) reach no command by script
message or by IPC request; a frame of the sibling product is refused what
only the application's own page may do; a frame of the panel's own origin
stays trusted. No frame but that one makes a download file."""

import os

from trust_sandbox import FOREIGN_HOST, main  # sets up the import path first
from harness.testing import check, check_equal  # noqa: E402

FRAMES = ("foreign", "sandboxed", "sibling", "same")
UPDATE_COMMANDS = ("movek_update_begin", "movek_update_chunk", "movek_update_install")
WRONG_KEY_LINE = "a page command came with a wrong invoke key and was dropped"


def refused(command):
    return {"ok": False, "error": f"Command {command} not allowed by ACL"}


def run(ctx):
    tmpdir = ctx.sb.path("update-tmp")
    os.makedirs(tmpdir)
    sibling = ctx.config.sibling_host
    shell = ctx.start_shell(ctx.page(f"frames.html?foreign={FOREIGN_HOST}&sibling={sibling}"),
                            env={"TMPDIR": tmpdir, "MOVEK_SHARED_SIGNIN": "0"})
    found = {name: ctx.report("frame", timeout=90, name=name) for name in FRAMES}

    for name in ("foreign", "sandboxed", "sibling"):
        frame = found[name]
        check_equal(frame["pageApi"], "undefined", f"page API in the {name} frame")
        for command, tried in frame["messages"].items():
            check_equal(tried, {"channel": False, "topDocument": False},
                        f"script-message roads open to the {name} frame for {command}")

    for name in ("foreign", "sandboxed"):
        for command, answer in found[name]["scheme"].items():
            check_equal(answer, refused(command), f"{command} over the IPC scheme from the {name} frame")

    sibling_answers = found["sibling"]["scheme"]
    for command in UPDATE_COMMANDS:
        check_equal(sibling_answers[command], {"ok": False, "error": "update: not the application's own page"},
                    f"{command} from the sibling frame")
    check_equal(sibling_answers["movek_signin_state"], {"ok": False, "error": "no"}, "sign-in state, sibling frame")
    check_equal(sibling_answers["movek_app_ready"], {"ok": False, "error": "ready: not the application's own page"},
                "readiness, sibling frame")

    same = found["same"]["scheme"]
    folder = os.path.join(tmpdir, "movek-update")
    check_equal(same["movek_update_begin"], {"ok": True, "value": os.path.join(folder, "same.deb")},
                "begin from a frame of the panel's own origin")
    check_equal(same["movek_signin_state"], {"ok": True, "value": {"signed_in": False}},
                "sign-in state, same-origin frame")
    check_equal(same["movek_app_ready"], {"ok": True, "value": None}, "readiness, same-origin frame")

    check_equal(sorted(os.listdir(folder)), ["same.deb"], "download files made")
    check(shell.running(), "the shell ended: an installer was started")
    check_equal(shell.stderr().count(WRONG_KEY_LINE), 0, "calls dropped for a wrong key")


if __name__ == "__main__":
    main(run)
