"""The harness itself, with the bare GTK + WebKitGTK program: a page loads
over HTTPS with the test CA, reports back, shows in a real window, and
closing the window ends the program. A server whose certificate comes from
an authority nobody trusts is refused by WebKit before any request."""

import shell_session
from harness import testing
from harness.stub import StubServer
from harness.testing import check, check_equal

STRANGER_PORT = 8443


def run(sb, config, _case):
    if not config.bare_webview:
        raise testing.Skip("the bare program is built only with the benchmarks")
    stub = sb.start_stub(config.pages_dir)
    stub.route("/app/kavels", "probe.html")
    bare = shell_session.start(sb, [config.bare_webview, config.panel_address], "bare",
                               {"LANG": "C.UTF-8"})
    window = shell_session.main_window(sb, bare)
    check_equal(window.title, "Bare WebKitGTK", "window title")
    report = stub.wait_report(lambda r: r.body.get("event") == "load", 60)
    check_equal(report.host, config.platform_host, "host of the loaded page")
    check_equal(report.body["href"], config.panel_address, "address of the loaded page")
    shot = sb.display.wait_screenshot(sb.path("screenshots", "bare-webview.png"), window,
                                      shell_session.shows_probe_heading)
    check_equal((shot.width, shot.height), (1280, 800), "window size")
    print(f"screenshot: {shot.path}")
    shell_session.close_and_expect_success(sb, window, bare)

    # TLS verification is on: a certificate from an unknown authority fails.
    stranger = StubServer(sb.tls.stranger_cert, sb.tls.stranger_key, config.pages_dir,
                          port=STRANGER_PORT).start()
    try:
        address = f"https://{config.sibling_host}:{STRANGER_PORT}/probe.html"
        refused = shell_session.start(sb, [config.bare_webview, address], "bare-stranger",
                                      {"LANG": "C.UTF-8"})
        stranger.wait_tls_failure(60)
        check_equal(stranger.requests(), [], "requests past a refused certificate")
        refused.stop()
    finally:
        stranger.stop()


if __name__ == "__main__":
    testing.main(run)
