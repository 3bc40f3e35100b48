"""Starting a program under test in the sandbox as a user would, finding
its main window, and closing it with the window's close request."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness.sandbox import Process, Sandbox  # noqa: E402
from harness.testing import CheckFailed, check_equal  # noqa: E402
from harness.xsession import XWindow  # noqa: E402

LOCALE_VARIABLES = ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")


def start(sb: Sandbox, argv: list[str], name: str, locale: dict[str, str],
          env: dict[str, str] | None = None) -> Process:
    """Start `argv` with exactly the locale variables in `locale` set."""
    unset = tuple(v for v in LOCALE_VARIABLES if v not in locale)
    return sb.spawn(argv, name=name, env={**locale, **(env or {})}, unset=unset)


def main_window(sb: Sandbox, process: Process, timeout: float = 60.0) -> XWindow:
    """The mapped top-level window of `process`."""
    def ours(window: XWindow) -> bool:
        if not process.running():
            raise CheckFailed(f"the program ended with status {process.popen.returncode} "
                              "before its window appeared")
        return window.pid == process.pid
    return sb.display.wait_window(ours, timeout)


def close_and_expect_success(sb: Sandbox, window: XWindow, process: Process,
                             timeout: float = 30.0) -> None:
    """Close the window as its close button would; the program must then end
    with status 0."""
    sb.display.close(window)
    try:
        status = process.wait(timeout)
    except subprocess.TimeoutExpired:
        raise CheckFailed(f"still running {timeout:g} s after its last window was closed")
    check_equal(status, 0, "exit status after the last window was closed")


# The probe page's heading colour; its big letters fill many pixels.
PROBE_HEADING_COLOUR = "#0a7f7f"


def shows_probe_heading(shot) -> bool:
    return shot.colours.get(PROBE_HEADING_COLOUR, 0) > 500


def page_requests(stub, host: str | None = None) -> list:
    """GET requests the stub saw (for one host, or all)."""
    return [r for r in stub.requests()
            if r.method == "GET" and (host is None or r.host == host)]


class PageContext:
    """What a test of the shipped program on the stub's pages gets: the
    sandbox, the build's values and the stub. Groups build one with
    `page_context(pages_dir)` as their runner's context."""

    def __init__(self, sb: Sandbox, config, stub):
        self.sb, self.config, self.stub = sb, config, stub

    def page(self, path: str, host: str | None = None) -> str:
        return f"https://{host or self.config.platform_host}/{path}"

    def start_shell(self, page: str, name: str = "shell", env: dict[str, str] | None = None) -> Process:
        return start(self.sb, [self.config.shell, page], name, {"LANG": "en_US.UTF-8"}, env)

    def signal(self, name: str) -> None:
        """Makes GET /signal/<name> answer, which a waiting page reads as a go."""
        self.stub.signal(name)

    def report(self, event: str, timeout: float = 60.0, **match) -> dict:
        """The first report of `event` whose members include `match`."""
        def wanted(report):
            return report.body.get("event") == event and all(report.body.get(k) == v for k, v in match.items())
        return self.stub.wait_report(wanted, timeout).body

    def reports(self, event: str) -> list[dict]:
        return [r.body for r in self.stub.reports() if r.body.get("event") == event]


def page_context(pages_dir: str):
    """A runner's context function: the stub on `pages_dir` for every host."""
    def make(sb, config, args, cleanup):
        return PageContext(sb, config, sb.start_stub(pages_dir))
    return make
