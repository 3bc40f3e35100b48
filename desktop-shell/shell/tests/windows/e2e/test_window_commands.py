"""movek_window_ctl and movek_open_window in real windows of the shipped
program under Xvfb with a window manager: the sizes read back through the window queries (on a
further window, which has no minimum size), leaving maximized and
fullscreen state, decorations, "front" on a hidden window, the op words,
every refusal of movek_open_window, the label rules, an open label raised
without change, calls for one new label at the same moment making one
window, and a new window on another port of the panel host with its page
globals and the fallback title."""

import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "e2e"))

from harness import testing  # noqa: E402
from harness.stub import StubServer  # noqa: E402
from harness.testing import check, check_equal  # noqa: E402
import shell_session  # noqa: E402

PAGES_DIR = os.path.join(HERE, "..", "pages")
OTHER_PORT = 8443
NULL = {"ok": True, "value": None}


def err(text):
    return {"ok": False, "error": text}


def report(stub, event, timeout=60.0, **match):
    def wanted(r):
        return r.body.get("event") == event and all(r.body.get(k) == v for k, v in match.items())
    return stub.wait_report(wanted, timeout).body


def check_main(results, config):
    host, sibling = config.platform_host, config.sibling_host
    foreign, bad = err("movek_open_window: foreign host refused"), err("movek_open_window: bad address")
    check_equal([r["answer"] for r in results["refusals"]], [foreign, foreign, foreign, bad, bad, bad, foreign,
                                                             foreign], "refusals of movek_open_window")
    check_equal(results["missingUrl"], err("invalid args `url` for command `movek_open_window`: "
                                           "command movek_open_window missing required key url"), "no url")
    check_equal(results["wrongWidth"], err("invalid args `width` for command `movek_open_window`: "
                                           "invalid type: string \"200\", expected f64"), "a width as text")
    check_equal(results["labelsAfterRefusals"], ["main"], "windows after the refusals")
    for key in ("blanks", "long", "bangs", "portWindow", "againMain", "againPort", "ctlWindow"):
        check_equal(results[key], NULL, f"answer of {key}")
    y48 = "y" * 48
    check_equal(results["labels"], ["main", "abc", y48, "movek-game", "movek-battle-port"], "labels")
    check_equal(results["titles"], {"abc": "", y48: "Given", "movek-game": config.title_fallback,
                                    "movek-battle-port": config.title_fallback}, "titles")
    check_equal(results["portSize"], {"width": 480, "height": 800}, "size of a new window with width 200")
    check_equal(results["mainAfter"], results["mainBefore"], "the main window after label \"main\"")
    check_equal(results["portAfter"], {"title": config.title_fallback, "size": {"width": 480, "height": 800}},
                "an open window called again")
    check_equal(results["labelsAfterAgain"], results["labels"], "windows after the calls for open labels")
    check_equal(results["twins"], [NULL] * 8, "answers of the calls for one new label at once")
    check_equal(results["labelsAfterTwins"], results["labels"] + ["movek-battle-twin"],
                "windows after the calls for one new label at once")


def check_ctl(steps):
    by_args = [(s["args"], s) for s in steps]
    expected_sizes = [({"op": "size"}, 1280, 800), ({"op": "size", "width": 100, "height": 10000}, 320, 4320),
                      ({"op": "size", "width": -5}, 320, 800), ({"op": "size", "height": 600}, 1280, 600)]
    for (args, step), (want_args, width, height) in zip(by_args[:4], expected_sizes):
        check_equal(args, want_args, "the order of the steps")
        check_equal(step["answer"], NULL, f"answer of {args}")
        check_equal(step["size"], {"width": width, "height": height}, f"size after {args}")
    # Centred on the 1920 x 1080 screen (the window may stand out past its edges).
    check_equal(steps[0]["position"], {"x": 320, "y": 140}, "position after size with the defaults")
    check_equal(steps[3]["position"], {"x": 320, "y": 240}, "position after size 1280 x 600")
    check_equal(steps[4]["answer"], NULL, "answer of maximize")
    check_equal([steps[5]["size"], steps[5]["maximized"]], [{"width": 1280, "height": 800}, False],
                "size after maximize")
    check_equal(steps[6]["answer"], NULL, "answer of fullscreen")
    check_equal(steps[6]["fullscreen"], True, "fullscreen state")
    check_equal([steps[7]["size"], steps[7]["fullscreen"]], [{"width": 700, "height": 500}, False],
                "size after fullscreen")
    check_equal([steps[8]["answer"], steps[8]["decorated"]], [NULL, False], "frameless")
    check_equal([steps[9]["answer"], steps[9]["decorated"]], [NULL, True], "framed")
    for step in steps[10:15]:
        check_equal(step["answer"], err("movek_window_ctl: unknown op"), f"op {step['args']['op']!r}")
    check_equal(steps[15]["answer"], err("invalid args `op` for command `movek_window_ctl`: "
                                         "command movek_window_ctl missing required key op"), "no op")
    check_equal(steps[16]["answer"], err("invalid args `op` for command `movek_window_ctl`: "
                                         "invalid type: integer `5`, expected a string"), "a number as op")


def x_windows(title, visible_only=False):
    """X ids of the client windows with exactly this title (below the window
    manager's frames)."""
    argv = ["xdotool", "search"] + (["--onlyvisible"] if visible_only else []) + ["--name", f"^{title}$"]
    return [int(line) for line in subprocess.run(argv, capture_output=True, text=True).stdout.split()]


def wait_until(condition, what, timeout=15.0):
    deadline = time.monotonic() + timeout
    while not condition():
        check(time.monotonic() < deadline, what)
        time.sleep(0.05)


def start_window_manager(sb):
    """Maximized and fullscreen state are the window manager's to grant."""
    sb.start_service(["openbox", "--sm-disable"], "openbox")
    deadline = time.monotonic() + 15
    while b"window id" not in subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                             capture_output=True).stdout:
        check(time.monotonic() < deadline, "the window manager did not start")
        time.sleep(0.05)


def run(sb, config, case):
    start_window_manager(sb)
    stub = sb.start_stub(PAGES_DIR)
    other = StubServer(sb.tls.server_cert, sb.tls.server_key, PAGES_DIR, port=OTHER_PORT).start()
    try:
        host = config.platform_host
        page = f"https://{host}/main.html?port={OTHER_PORT}&sibling={config.sibling_host}"
        shell = shell_session.start(sb, [config.shell, page], "shell", {"LANG": "en_US.UTF-8"})

        results = report(stub, "main")["results"]
        check_main(results, config)
        for who in ("blanks", "long", "bangs"):
            further = report(stub, "further", who=who)
            check_equal(further["href"], f"https://{host}/further.html?who={who}", f"address of {who}")
        port_page = report(other, "further", who="port")
        globals_seen = {key: port_page["globals"][key] for key in ("panelUrl", "bootLangType", "hasBootLang")}
        check_equal(globals_seen, {"panelUrl": config.panel_address, "bootLangType": "undefined",
                                   "hasBootLang": False}, "globals of a window on another port")
        check_equal([r.path for r in stub.requests() + other.requests() if "-again" in r.path], [],
                    "requests for the addresses of calls with an open label")

        check_ctl(report(stub, "ctl")["steps"])

        wait_until(lambda: x_windows("ctl", True), "no visible window titled ctl")
        # As a desktop's own hiding would: the window is unmapped from outside.
        subprocess.run(["xdotool", "windowunmap", str(x_windows("ctl")[0])], check=True)
        wait_until(lambda: not x_windows("ctl", True), "the window did not hide")
        stub.signal("hidden")
        front = report(stub, "front")["step"]
        check_equal([front["answer"], front["visible"]], [NULL, True], "front on a hidden window")
        wait_until(lambda: x_windows("ctl", True), "front did not show the hidden window again")

        stub.signal("close")
        wait_until(lambda: not x_windows("ctl"), "close did not close the window")
        stub.signal("closed")
        check_equal(report(stub, "after-close")["labels"], results["labelsAfterTwins"], "windows after close")
        twin_loads = [r.path for r in stub.requests() if "who=twin-" in r.path]
        check_equal(len(twin_loads), 1, f"loads of the addresses of calls for one new label: {twin_loads}")
        check(shell.running(), "the program ended")
        shell.stop()
    finally:
        other.stop()


if __name__ == "__main__":
    testing.main(run)
