"""The start-up hand-off in the built program: a shared record written
beforehand by a peer becomes a fresh session and a one-time ticket before the
main window opens, or the window opens the start address and the page signs
in by itself, for the reason the one log line names."""

import dataclasses
import time

from signin_run import (check, check_equal, json_reply, main, session_address, signin_lines)
import shell_session  # noqa: E402 - found through signin_run's paths

OLD_REFRESH = "peer-refresh-token-0123456789"
NEW_REFRESH = "rotated-refresh-token-abcdefghij"
NEW_ACCESS = "fresh-access-token-for-the-mint"
TICKET = "one-time-ticket-0123456789"
USER = "user-7"
STAMP_BEFORE = 1_700_000_000_123


@dataclasses.dataclass(frozen=True)
class Case:
    line: str
    record_before: bool = True
    refresh: dict | None = None   # the refresh reply; None: not asked
    mint: dict | None = None      # the ticket reply; None: not asked
    record_after: str = "kept"    # "kept", "rotated", "deleted" or "none"
    env: dict = dataclasses.field(default_factory=dict)
    hold_lock: bool = False


TOKENS = json_reply({"token": NEW_ACCESS, "refreshToken": NEW_REFRESH})
CASES = {
    "success": Case("start: shared session \u2192 ticket hand-off", refresh=TOKENS,
                    mint=json_reply({"ticket": TICKET}), record_after="rotated"),
    "refresh-refused": Case("start: own sign-in (refused)", refresh=json_reply({}, status=401),
                            record_after="deleted"),
    "refresh-failed": Case("start: own sign-in (offline)", refresh=json_reply({}, status=500)),
    "mint-refused": Case("start: own sign-in (refused)", refresh=TOKENS, mint=json_reply({}, status=403),
                         record_after="deleted"),
    "no-record": Case("start: own sign-in (no-record)", record_before=False, record_after="none"),
    "busy": Case("start: own sign-in (busy)", hold_lock=True),
    "off": Case("start: off", env={"MOVEK_SHARED_SIGNIN": " 0 "}),
}


def run(ctx):
    case = CASES[ctx.case]
    origin = f"https://{ctx.config.platform_host}"
    start = f"{origin}/app/kavels?standalone=1&view=handoff"
    ctx.page("/app/kavels", "panel.html")
    ctx.page("/api/sso/session", "panel.html")
    ctx.answer("/api/auth/refresh", case.refresh or json_reply({}, status=599))
    ctx.answer("/api/sso/ticket", case.mint or json_reply({}, status=599))
    if case.record_before:
        ctx.peer_store_record(USER, OLD_REFRESH)
    # A sign-out made before this start: the watch must not act on it later.
    ctx.write_stamp(str(STAMP_BEFORE))
    holder = ctx.hold_lock() if case.hold_lock else None

    shell = shell_session.start(ctx.sb, [ctx.config.shell, start], "shell", {"LANG": "C.UTF-8"}, case.env)
    try:
        window = shell_session.main_window(ctx.sb, shell)
        load = ctx.wait_report(lambda r: r["event"] == "load", 60)
    finally:
        if holder:
            holder.release()

    expected_address = session_address(origin, TICKET, start) if ctx.case == "success" else start
    check_equal(load["href"], expected_address, "the main window's address")
    check_equal(load["panelUrl"], start, "window.__MV_PANEL_URL")

    requests = [(r["path"], dict((k.lower(), v) for k, v in r["headers"]).get("authorization"))
                for r in ctx.api_requests()]
    expected_requests = []
    if case.refresh:
        expected_requests.append(("/api/auth/refresh", None))
    if case.mint:
        expected_requests.append(("/api/sso/ticket", f"Bearer {NEW_ACCESS}"))
    check_equal(requests, expected_requests, "requests to the account service")
    if case.refresh:
        check_equal(ctx.api_requests()[0]["body"], '{"refreshToken":"' + OLD_REFRESH + '"}', "refresh body")

    if case.record_after == "rotated":
        ctx.check_record(USER, NEW_REFRESH)
    elif case.record_after == "kept":
        check_equal(ctx.peer_lookup(), '{"v":1,"user_id":"user-7","refresh_token":"' + OLD_REFRESH +
                    '","updated_at":1700000000000}', "the record")
    elif case.record_after == "deleted":
        check_equal(ctx.peer_lookup(), None, "the record after a refusal")
    else:
        check_equal(ctx.items(), "", "the keyring's items (the store must stay untouched)")

    # The stamp written before the start is not acted on (for "off" there is
    # no watch at all); neither is a newer one then.
    time.sleep(2.0)
    if ctx.case == "off":
        ctx.write_stamp(str(STAMP_BEFORE + 1000))
        time.sleep(2.5)
    check_equal(len([r for r in ctx.reports() if r["event"] == "load"]), 1, "page loads")
    expected_lines = [case.line]
    if ctx.case == "off":
        # Switched off, forget-here signs nobody out, but its after-steps still run.
        ctx.ask_page("movek_signin_forget_here", {}, start, "forget-here-off")
        answer = ctx.wait_report(lambda r: r["event"] == "answer", 15)
        check_equal(answer["result"], {"ok": True, "value": False}, "forget-here's answer when switched off")
        ctx.answer("/__next", None)
        back = ctx.wait_report(lambda r: r["event"] == "load", 15, after=1)
        check_equal((back["href"], back["cookieBefore"]), (ctx.config.panel_address, ""),
                    "the page after forget-here")
        check_equal(ctx.api_requests(), [], "requests to the account service")
        expected_lines.append("forget: this app clears its cookies now")
    shell_session.close_and_expect_success(ctx.sb, window, shell)

    lines = signin_lines(shell.stderr())
    check_equal(lines, expected_lines, "the sign-in lines on standard error")
    ctx.check_no_secret_in(shell.stderr() + shell.stdout(), [OLD_REFRESH, NEW_REFRESH, NEW_ACCESS, TICKET])
    check(ctx.stamp() == (STAMP_BEFORE + 1000 if ctx.case == "off" else STAMP_BEFORE),
          "the stamp changed")


if __name__ == "__main__":
    main(run)
