"""An authority that is in the system's bundle file alone (not in the hashed
certificate folder, as when an administrator appends the authority of a
TLS-inspecting proxy to the bundle) is trusted by the sign-in client as by
the window: the start-up hand-off reaches the account service and the window
opens the session address; a sign-out everywhere from the command line sends
its logout. The sandbox's trust store has the test CA in the bundle only."""

import subprocess

from signin_run import check, check_equal, json_reply, main, session_address, signin_lines
import shell_session  # noqa: E402 - found through signin_run's paths

OLD_REFRESH = "peer-refresh-token-0123456789"
NEW_REFRESH = "rotated-refresh-token-abcdefghij"
TICKET = "one-time-ticket-0123456789"
BUNDLE = "/etc/ssl/certs/ca-certificates.crt"


def verifies(ctx, *trust: str) -> bool:
    done = subprocess.run(["openssl", "verify", *trust, ctx.sb.tls.server_cert],
                          capture_output=True, text=True)
    return done.returncode == 0


def check_fixture(ctx) -> None:
    """The CA is where the case says: in the bundle, and not in the folder."""
    check(verifies(ctx, "-no-CApath", "-CAfile", BUNDLE), "the test CA is not in the bundle file")
    check(not verifies(ctx, "-no-CAfile", "-CApath", "/etc/ssl/certs"),
          "the test CA is in the hashed folder too: the case tests nothing")


def hand_off(ctx) -> None:
    origin = f"https://{ctx.config.platform_host}"
    start = f"{origin}/app/kavels?standalone=1&view=trust"
    ctx.page("/app/kavels", "panel.html")
    ctx.page("/api/sso/session", "panel.html")
    ctx.answer("/api/auth/refresh", json_reply({"token": "fresh-access", "refreshToken": NEW_REFRESH}))
    ctx.answer("/api/sso/ticket", json_reply({"ticket": TICKET}))
    ctx.peer_store_record("user-7", OLD_REFRESH)

    shell = shell_session.start(ctx.sb, [ctx.config.shell, start], "shell", {"LANG": "C.UTF-8"})
    window = shell_session.main_window(ctx.sb, shell)
    load = ctx.wait_report(lambda r: r["event"] == "load", 60)
    check_equal(load["href"], session_address(origin, TICKET, start), "the main window's address")
    check_equal([r["path"] for r in ctx.api_requests()], ["/api/auth/refresh", "/api/sso/ticket"],
                "requests to the account service")
    ctx.check_record("user-7", NEW_REFRESH)
    shell_session.close_and_expect_success(ctx.sb, window, shell)
    check_equal(signin_lines(shell.stderr()), ["start: shared session \u2192 ticket hand-off"],
                "the sign-in lines on standard error")


def sign_out(ctx) -> None:
    ctx.answer("/api/auth/logout", None)
    ctx.peer_store_record("user-7", OLD_REFRESH)
    status, out, err = ctx.run_program([ctx.config.shell, "--movek-signout"])
    check_equal((status, out, err), (0, "shared sign-in: signed out (record removed)\n", ""),
                "status and output of the sign-out")
    logouts = [r for r in ctx.api_requests() if r["path"] == "/api/auth/logout"]
    check_equal(len(logouts), 1, "logout requests that reached the account service")
    check_equal(logouts[0]["body"], '{"everywhere":true,"refreshToken":"' + OLD_REFRESH + '"}',
                "the logout's body")
    check_equal(ctx.peer_lookup(), None, "the record after the sign-out")


CASES = {"handoff": hand_off, "signout": sign_out}


def run(ctx):
    check_fixture(ctx)
    CASES[ctx.case](ctx)


if __name__ == "__main__":
    main(run, ca_in_folder=False)
