"""The page script's scope guard in the shipped program's main window:
its decision function over a table of cases in the real webview, then real
navigations on the stub. The launcher entry page returns the window to the
start address three times within 15 s and not a fourth time, always
replacing the history entry; on a launcher page whose sessionStorage throws
(served with a sandbox policy, which gives it an opaque origin) "mvb=1"
returns once more with "mvb=2", and "mvb=2" stays."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "e2e"))

import shell_session  # noqa: E402
from harness import testing  # noqa: E402
from harness.testing import check, check_equal  # noqa: E402

PAGES_DIR = os.path.join(HERE, "..", "pages")
SANDBOXED = {"Content-Security-Policy": "sandbox allow-scripts"}


def run(sb, config, case):
    stub = sb.start_stub(PAGES_DIR)
    stub.route("/app/kavels", "scope_start.html")
    stub.route("/", "scope_launcher.html")
    stub.route("/index.html", "scope_sandboxed.html", SANDBOXED)
    shell = shell_session.start(sb, [config.shell], "shell", {"LANG": "en_US.UTF-8"},
                                {"MOVEK_SHARED_SIGNIN": "0"})
    window = shell_session.main_window(sb, shell)

    table = stub.wait_report(lambda r: r.body.get("event") == "table", 60).body
    check_equal(table["globals"], {"bridgeInstalled": True, "desktop": True, "scopeGuard": True,
                                   "scopeTarget": "function"}, "the page script's globals")
    wrong = [c for c in table["results"] if c["got"] != c["expected"]]
    check(not wrong, f"{len(wrong)} of {len(table['results'])} scopeTarget cases differ:\n  "
          + "\n  ".join(f"({c['start']!r}, {c['here']!r}, {c['referrer']!r}) -> {c['got']!r}, "
                        f"expected {c['expected']!r}" for c in wrong))
    check_equal(table["odd"], ["", "", ""], "scopeTarget on arguments that are no addresses")

    stayed = stub.wait_report(lambda r: r.body.get("event") == "launcher-stayed", 60)
    check_equal(stayed.body["href"], f"https://{config.platform_host}/", "where the fourth visit stayed")
    check_equal(stayed.body["bounce"]["n"], 3, "returns counted in sessionStorage")
    check_equal(stayed.body["historyLength"], 1, "history entries (every move replaced the last)")

    sandboxed = stub.wait_report(lambda r: r.body.get("event") == "sandboxed-stayed", 60).body
    check_equal((sandboxed["storage"], sandboxed["origin"]), ("throws", "null"),
                "sessionStorage and origin of the sandboxed launcher")
    check_equal(sandboxed["href"], f"https://{config.platform_host}/index.html?mvb=2",
                "where the sandboxed launcher stayed")

    start = config.panel_address.split(config.platform_host, 1)[1]
    visits = [r.path for r in shell_session.page_requests(stub, config.platform_host)
              if r.path.startswith(("/app/", "/index.html")) or r.path == "/"]
    check_equal(visits, [start, "/", start, "/", start, "/", start, "/",
                         "/index.html?mvb=1", start + "&mvb=2", "/index.html?mvb=2"],
                "pages the window visited")
    shell_session.close_and_expect_success(sb, window, shell)


if __name__ == "__main__":
    testing.main(run)
