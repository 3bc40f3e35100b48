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
