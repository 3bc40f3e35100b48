"""A start address accepted with a space in front of it is not opened: the
main window shows the shell's own placeholder page, and no page is asked
of any server."""

import time

import shell_session
from harness import testing
from harness.testing import check, check_equal

# Long enough for a page load to reach the server if one were started.
QUIET_SECONDS = 4.0


def run(sb, config, _case):
    stub = sb.start_stub(config.pages_dir)
    stub.route("/app/kavels", "probe.html")
    address = f" https://{config.platform_host}/app/kavels?from=space"
    shell = shell_session.start(sb, [config.shell, address], "shell", {"LANG": "en_US.UTF-8"},
                                {"MOVEK_SHARED_SIGNIN": "0"})
    window = shell_session.main_window(sb, shell)
    check_equal(window.title, config.title_en, "window title")
    time.sleep(QUIET_SECONDS)
    check(shell.running(), "the program ended on its own")
    check_equal(stub.requests(), [], "requests to the server")
    # The placeholder's body is empty: the page paints plain white.
    shot = sb.display.wait_screenshot(sb.path("screenshots", "placeholder.png"), window,
                                      lambda s: s.colours == {"#ffffff": s.width * s.height})
    print(f"screenshot: {shot.path}")
    shell_session.close_and_expect_success(sb, window, shell)


if __name__ == "__main__":
    testing.main(run)
