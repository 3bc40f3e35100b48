"""movek_open_app_window from the panel page starts a second copy of the
program that opens the given address; the first copy leaves no zombie
behind when the second one ends, and both end with status 0 when their
windows are closed."""

import time
import urllib.parse

from dispatch_sandbox import main  # sets up the import path first
import shell_session  # noqa: E402
from harness import proctree  # noqa: E402
from harness.testing import check, check_equal  # noqa: E402


def parent_of(pid):
    try:
        with open(f"/proc/{pid}/stat", encoding="utf-8", errors="replace") as f:
            return int(f.read().rsplit(")", 1)[1].split()[1])
    except (OSError, IndexError, ValueError):
        return None


def second_copy(shell_pid, timeout=30.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for pid in proctree.descendants(shell_pid):
            if parent_of(pid) == shell_pid and proctree.command_name(pid) == "movek-kavels":
                return pid
        time.sleep(0.1)
    raise TimeoutError("no second copy of the program started")


def run(ctx):
    sb, stub, host = ctx.sb, ctx.stub, ctx.config.platform_host
    target = f"https://{host}/probe.html?second=copy"
    address = f"https://{host}/open_app.html?target=" + urllib.parse.quote(target, safe="")
    shell = shell_session.start(sb, [ctx.config.shell, address], "shell", {"LANG": "en_US.UTF-8"},
                                {"MOVEK_SHARED_SIGNIN": "0"})
    first_window = shell_session.main_window(sb, shell)

    answer = stub.wait_report(lambda r: r.body.get("event") == "open-app-window", 60).body
    check_equal(answer, {"event": "open-app-window", "ok": True, "value": None}, "the command's answer")
    copy = second_copy(shell.pid)
    deadline = time.monotonic() + 60
    while not any(r.path == "/probe.html?second=copy" for r in shell_session.page_requests(stub, host)):
        check(time.monotonic() < deadline, "the second copy did not open the address")
        time.sleep(0.1)
    check_equal(open(f"/proc/{copy}/cmdline", "rb").read().split(b"\0")[1:], [target.encode(), b""],
                "the second copy's arguments")

    copy_window = sb.display.wait_window(lambda w: w.pid == copy, 60)
    sb.display.close(copy_window)
    deadline = time.monotonic() + 30
    while proctree.alive(copy) or copy in proctree.zombie_children(shell.pid):
        check(time.monotonic() < deadline, "the second copy was not reaped after its window closed")
        time.sleep(0.1)
    check(shell.running(), "the first copy ended with the second one")
    check_equal(proctree.zombie_children(shell.pid), [], "zombies of the first copy")
    shell_session.close_and_expect_success(sb, first_window, shell)


if __name__ == "__main__":
    main(run)
