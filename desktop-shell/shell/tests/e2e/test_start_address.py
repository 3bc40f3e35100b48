"""Which first argument becomes the start address: only https on the
platform host (any port, user information kept, the text unchanged);
anything else, and any later argument, leaves the built-in address."""

import shell_session
from harness import testing
from harness.stub import StubServer
from harness.testing import check, check_equal

OTHER_PORT = 8443


def cases(config) -> dict[str, tuple[list[str], bool]]:
    """Case -> (arguments, whether the first one is accepted)."""
    platform = config.platform_host
    return {
        "http": ([f"http://{platform}/app/kavels?from=http"], False),
        "other-host": ([f"https://{config.other_subdomain}/app/kavels?from=other"], False),
        "platform-subdomain": ([f"https://{config.platform_subdomain}/app/kavels?from=sub"],
                               False),
        "sibling-host": ([f"https://{config.sibling_host}/app/kavels?from=sibling"], False),
        "second-argument": ([f"http://{platform}/app/kavels?from=first",
                             f"https://{platform}/app/kavels?from=second"], False),
        "other-port": ([f"https://tester@{platform}:{OTHER_PORT}/app/kavels?from=port"], True),
    }


def run(sb, config, case_name):
    args, accepted = cases(config)[case_name]
    stub = sb.start_stub(config.pages_dir)
    stub.route("/app/kavels", "probe.html")
    other = StubServer(sb.tls.server_cert, sb.tls.server_key, config.pages_dir,
                       port=OTHER_PORT).start()
    other.route("/app/kavels", "probe.html")
    try:
        shell = shell_session.start(sb, [config.shell, *args], "shell",
                                    {"LANG": "en_US.UTF-8"}, {"MOVEK_SHARED_SIGNIN": "0"})
        window = shell_session.main_window(sb, shell)
        opened = other if accepted else stub
        report = opened.wait_report(lambda r: r.body.get("event") == "load", 60)
        expected = args[0] if accepted else config.panel_address
        check_equal(report.body["panelUrl"], expected, "window.__MV_PANEL_URL")
        seen = [(r.host, r.path) for s in (stub, other) for r in shell_session.page_requests(s)
                if r.path.startswith("/app/")]
        if accepted:
            check_equal(seen, [(config.platform_host, "/app/kavels?from=port")], "page requests")
        else:
            check_equal(seen, [(config.platform_host, "/app/kavels?standalone=1&sv=1.0.0.19")],
                        "page requests")
        check(report.host == config.platform_host, f"page opened on {report.host}")
        shell_session.close_and_expect_success(sb, window, shell)
    finally:
        other.stop()


if __name__ == "__main__":
    testing.main(run)
