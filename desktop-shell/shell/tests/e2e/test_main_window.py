"""The main window: it opens the start address with the localized title,
and the page sees the start address and the boot language as page globals.
Closing the window ends the program with status 0."""

import dataclasses

import shell_session
from harness import testing
from harness.testing import check, check_equal


@dataclasses.dataclass(frozen=True)
class Case:
    locale: dict
    title: str            # "en" or "fa"
    boot_lang: str
    address: str | None   # the first argument; None: no argument
    shared_signin: bool   # False: MOVEK_SHARED_SIGNIN=0


def cases(config) -> dict[str, Case]:
    # An upper-case scheme and host, and a quote and a backslash in the query:
    # accepted as typed, it still opens the panel.
    escaped = f'HTTPS://{config.platform_host.upper()}/app/kavels?x="q"\\'
    return {
        "english": Case({"LANG": "en_US.UTF-8"}, "en", "en", None, True),
        "persian": Case({"LANG": "fa_IR.UTF-8"}, "fa", "fa", None, False),
        # The title follows the C locale of LC_MESSAGES; the boot language
        # passes over the one-letter "c" and takes LANG's.
        "c-messages": Case({"LANG": "fa_IR.UTF-8", "LC_MESSAGES": "C"}, "en", "fa", None, False),
        "escaped-address": Case({"LANG": "POSIX"}, "en", "", escaped, False),
    }


def run(sb, config, case_name):
    case = cases(config)[case_name]
    stub = sb.start_stub(config.pages_dir)
    stub.route("/app/kavels", "probe.html")
    argv = [config.shell] + ([case.address] if case.address is not None else [])
    env = {} if case.shared_signin else {"MOVEK_SHARED_SIGNIN": "0"}
    shell = shell_session.start(sb, argv, "shell", case.locale, env)

    window = shell_session.main_window(sb, shell)
    expected_title = config.title_en if case.title == "en" else config.title_fa
    report = stub.wait_report(lambda r: r.body.get("event") == "load", 60)
    start_address = case.address if case.address is not None else config.panel_address
    check_equal(report.host, config.platform_host, "host of the opened page")
    check_equal(report.body["panelUrlType"], "string", "type of window.__MV_PANEL_URL")
    check_equal(report.body["panelUrl"], start_address, "window.__MV_PANEL_URL")
    check_equal(report.body["bootLang"], case.boot_lang, "window.__MV_BOOT_LANG")
    pages = [r.path for r in shell_session.page_requests(stub) if r.path.startswith("/app/")]
    if case.address is None:
        check_equal(pages, ["/app/kavels?standalone=1&sv=1.0.0.19"], "page requests")
    else:
        check(len(pages) == 1 and pages[0].startswith("/app/kavels?x="),
              f"the start address was not opened: {pages}")
    check_equal(sb.display.wait_window(lambda w: w.pid == shell.pid).title, expected_title,
                "window title")

    if case_name == "english":
        shot = sb.display.wait_screenshot(sb.path("screenshots", "main-window.png"), window,
                                          shell_session.shows_probe_heading)
        print(f"screenshot: {shot.path}")
    shell_session.close_and_expect_success(sb, window, shell)


if __name__ == "__main__":
    testing.main(run)
