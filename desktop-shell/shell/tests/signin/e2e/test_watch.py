"""The signed-out-elsewhere watch across processes: while the shell runs, a
second process signs out everywhere; the shell clears its browsing data and
loads its start address again. Stamps that are not newer change nothing, a
focus gain after the sign-out does nothing more, and the sign-out that the
page itself makes with movek_signin_forget_here is not acted on again."""

import os
import subprocess
import time

from signin_run import check, check_equal, main, signin_lines
import shell_session  # noqa: E402 - found through signin_run's paths

SIGNED_OUT_ELSEWHERE = "signed out elsewhere: clearing this app's cookies and showing the sign-in wall"


def run(ctx):
    origin = f"https://{ctx.config.platform_host}"
    start = f"{origin}/app/kavels?standalone=1&view=watch"
    ctx.page("/app/kavels", "panel.html")
    shell = shell_session.start(ctx.sb, [ctx.config.shell, start], "shell", {"LANG": "C.UTF-8"})
    window = shell_session.main_window(ctx.sb, shell)
    loads = lambda: [r for r in ctx.reports() if r["event"] == "load"]  # noqa: E731
    acted = lambda: signin_lines(shell.stderr()).count(SIGNED_OUT_ELSEWHERE)  # noqa: E731

    def wait_load(count, timeout=15):
        deadline = time.monotonic() + timeout
        while len(loads()) < count:
            if time.monotonic() > deadline:
                raise TimeoutError(f"no page load number {count} within {timeout} s: {loads()}")
            time.sleep(0.05)
        return loads()[count - 1]

    first = wait_load(1, 60)
    check_equal(first["cookieAfter"], "mvprobe=1", "the page's cookie")
    time.sleep(2.0)   # at least one check of the watch has passed
    check_equal(acted(), 0, "acts before any sign-out")

    # Another process signs out everywhere.
    status, out, err = ctx.run_program([ctx.config.shell, "--movek-signout"])
    check_equal((status, out), (0, "shared sign-in: signed out (no record)\n"), "the sign-out process")
    signed_out = time.monotonic()
    second = wait_load(2, 10)
    print(f"reloaded {time.monotonic() - signed_out:.2f} s after the sign-out elsewhere")
    check_equal(acted(), 1, "the watch's line after the sign-out elsewhere")
    check_equal((second["href"], second["cookieBefore"]), (start, ""),
                "the reloaded start address, without the cookie")

    # A focus gain later finds no newer stamp.
    subprocess.run(["xdotool", "windowfocus", str(window.id)], check=False, env=dict(os.environ))
    # An equal stamp and a smaller one do nothing either; one a millisecond newer acts.
    stamp = ctx.stamp()
    for text in (str(stamp), "-5", "not a number"):
        ctx.write_stamp(text)
        time.sleep(1.8)
    check_equal((acted(), len(loads())), (1, 2), "line count and loads after stamps that are not newer")
    ctx.write_stamp(str(stamp + 1))
    third = wait_load(3, 10)
    check_equal((acted(), third["href"], third["cookieBefore"]), (2, start, ""), "after a stamp 1 ms newer")

    # The page signs out here: its own stamp is not acted on again.
    ctx.ask_page("movek_signin_forget_here", {}, start, "forget-here-1")
    ctx.wait_report(lambda r: r["event"] == "asked", 15)
    ctx.answer("/__next", None)
    answer = ctx.wait_report(lambda r: r["event"] == "answer", 15)
    check_equal(answer["result"], {"ok": True, "value": False}, "forget-here's answer (there was no record)")
    fourth = wait_load(4, 15)
    check_equal((fourth["href"], fourth["cookieBefore"]), (ctx.config.panel_address, ""),
                "the page after forget-here")
    check(ctx.stamp() > stamp + 1, "forget-here wrote no newer stamp")
    time.sleep(3.5)
    check_equal((acted(), len(loads())), (2, 4), "line count and loads after forget-here")
    lines = signin_lines(shell.stderr())
    check_equal(lines[-2:], ["forget: no record", "forget: this app clears its cookies now"],
                "forget-here's lines")

    # Closing the main window ends the program, the watcher thread with it.
    shell_session.close_and_expect_success(ctx.sb, window, shell)


if __name__ == "__main__":
    main(run)
