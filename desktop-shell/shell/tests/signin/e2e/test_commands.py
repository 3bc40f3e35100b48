"""The page's five sign-in commands from real windows (the test host: the
real manifest, access check and dispatcher) against a real keyring and the
account-service stub: answers, error words, the record written, requests
made or not made, and the job lines on standard error."""

import os

from signin_run import check, check_equal, json_reply, main, signin_lines
from host_plan import Step, err, mismatches, ok, parse_output, write_plan  # noqa: E402

TICKET = "minted-ticket-0123456789"
USER = "user-42"
REFRESH = "shared-refresh-token-0001"
SESSION = json_reply({"user": {"id": USER}, "token": "session-access-token", "refreshToken": REFRESH})
NO = err("no")
SIGNED_OUT = ok({"signed_in": False})
SIGNED_IN = ok({"signed_in": True})


class Commands:
    def __init__(self, ctx):
        self.ctx = ctx
        platform = ctx.config.platform_host
        self.own_page = f"https://{platform}/probe.html"
        self.sibling_page = f"https://{ctx.config.sibling_host}/probe.html"
        ctx.page("/probe.html", "blank.html")
        self.runs = 0

    def step(self, label="main", url=None):
        return Step(label, url or self.own_page, timeout_ms=20000)

    def run(self, steps, env=None, unset=()):
        """Runs the host on `steps`; returns the sign-in lines it logged and the
        account-service requests it made."""
        self.runs += 1
        before = len(self.ctx.api_requests())
        plan = write_plan(steps, self.ctx.sb.path("etc"))
        host = self.ctx.sb.spawn([self.ctx.paths["test_host"], plan], name=f"host-{self.runs}", env=env,
                                 unset=unset)
        status = host.wait(120)
        check_equal(status, 0, f"the test host's exit status (run {self.runs})")
        problems = mismatches(steps, parse_output(host.stdout()))
        check(not problems, f"run {self.runs}: {len(problems)} unexpected answer(s):\n  " + "\n  ".join(problems))
        self.ctx.check_no_secret_in(host.stderr(), [REFRESH, TICKET, "page-access", "lead-token", "handed-ticket"])
        requests = [(r["path"], r["body"], dict((k.lower(), v) for k, v in r["headers"]).get("authorization"))
                    for r in self.ctx.api_requests()[before:]]
        return signin_lines(host.stderr()), requests


def mint_request(token):
    return ("/api/sso/ticket", '{"panel":"zolf-desktop"}', f"Bearer {token}")


def session_request(ticket):
    return ("/api/sso/client-session", '{"ticket":"' + ticket + '"}', None)


def logout_request():
    return ("/api/auth/logout", '{"everywhere":true,"refreshToken":"' + REFRESH + '"}', None)


def run(ctx):
    c = Commands(ctx)
    ctx.answer("/api/sso/ticket", json_reply({"ticket": TICKET}))
    ctx.answer("/api/sso/client-session", SESSION)
    ctx.answer("/api/auth/logout", None)

    # Mint and share; blank texts; texts with a leading blank are sent as they are.
    steps = [c.step()
             .call("movek_signin_state", {}, SIGNED_OUT)
             .call("movek_signin_mint", {"access": "page-access-token-1"}, ok(True))
             .call("movek_signin_state", {}, SIGNED_IN)
             .call("movek_signin_mint", {"access": "   "}, err("bad-token"))
             .call("movek_signin_share", {"ticket": "\u3000\t "}, err("bad-ticket"))
             .call("movek_signin_mint", {"access": " lead-token"}, ok(True))
             .call("movek_signin_share", {"ticket": " handed-ticket-0123456789"}, ok(True))]
    lines, requests = c.run(steps)
    check_equal(lines, ["mint: shared record written", "mint: bad-token", "adopt: bad-ticket",
                        "mint: shared record written", "adopt: shared record written"], "job lines")
    check_equal(requests, [mint_request("page-access-token-1"), session_request(TICKET),
                           mint_request(" lead-token"), session_request(TICKET),
                           session_request(" handed-ticket-0123456789")], "requests")
    ctx.check_record(USER, REFRESH)

    # Forget with and without a record; other windows and the sibling host
    # get "no", except for movek_signin_forget, which still signs out.
    stamps = [ctx.stamp()]
    untrusted = lambda step, forget: (step  # noqa: E731
                                      .call("movek_signin_state", {}, NO)
                                      .call("movek_signin_mint", {"access": "page-access-token-3"}, NO)
                                      .call("movek_signin_share", {"ticket": "handed-ticket-3"}, NO)
                                      .call("movek_signin_forget_here", {}, NO)
                                      .call("movek_signin_forget", {}, ok(forget)))
    steps = [c.step()
             .call("movek_signin_forget", {}, ok(True))
             .call("movek_signin_forget", {}, ok(False))
             .call("movek_signin_mint", {"access": "page-access-token-2"}, ok(True)),
             untrusted(c.step("movek-battle-x"), True),
             untrusted(c.step("main", c.sibling_page), False)]
    lines, requests = c.run(steps)
    check_equal(lines, ["forget: record removed", "forget: no record", "mint: shared record written",
                        "forget: record removed", "forget: no record"], "job lines")
    check_equal(requests, [logout_request(), mint_request("page-access-token-2"), session_request(TICKET),
                           logout_request()], "requests")
    check_equal(ctx.peer_lookup(), None, "the record after forget")
    check(ctx.stamp() > stamps[0], "no sign-out stamp was written")

    # The account service refuses, is unavailable, or answers what cannot be used.
    ctx.answer("/api/sso/ticket", json_reply({}, status=401))
    ctx.answer("/api/sso/client-session", json_reply({"user": {"id": USER}, "token": "t"}))
    lines, requests = c.run([c.step()
                             .call("movek_signin_mint", {"access": "page-access-token-4"}, err("refused"))
                             .call("movek_signin_share", {"ticket": "handed-ticket-4"}, err("bad-reply"))])
    check_equal(lines, ["mint: refused", "adopt: bad-reply"], "job lines")
    check_equal(len(requests), 2, "requests")
    ctx.answer("/api/sso/ticket", json_reply({}, status=503))
    ctx.answer("/api/sso/client-session", json_reply({}, status=403))
    lines, requests = c.run([c.step()
                             .call("movek_signin_mint", {"access": "page-access-token-5"}, err("unavailable"))
                             .call("movek_signin_share", {"ticket": "handed-ticket-5"}, err("refused"))])
    check_equal(lines, ["mint: unavailable", "adopt: refused"], "job lines")
    check_equal(ctx.peer_lookup(), None, "the record after failed exchanges")

    # Another application holds the device lock: nothing is sent. A blank
    # token does not even wait for the lock.
    holder = ctx.hold_lock()
    try:
        lines, requests = c.run([c.step()
                                 .call("movek_signin_mint", {"access": " \n "}, err("bad-token"))
                                 .call("movek_signin_mint", {"access": "page-access-token-6"}, err("busy"))
                                 .call("movek_signin_forget", {}, err("busy"))])
    finally:
        holder.release()
    check_equal((lines, requests), (["mint: bad-token", "mint: busy", "forget: busy"], []),
                "job lines and requests")

    # The secret store cannot be reached: both exchanges succeed, the write fails.
    ctx.answer("/api/sso/ticket", json_reply({"ticket": TICKET}))
    ctx.answer("/api/sso/client-session", SESSION)
    os.makedirs("/tmp/no-bus", mode=0o700, exist_ok=True)
    lines, requests = c.run([c.step()
                             .call("movek_signin_state", {}, SIGNED_OUT)
                             .call("movek_signin_mint", {"access": "page-access-token-7"}, err("no-vault"))],
                            env={"XDG_RUNTIME_DIR": "/tmp/no-bus"}, unset=("DBUS_SESSION_BUS_ADDRESS",))
    check_equal(lines, ["mint: no-vault"], "job lines")
    check_equal(requests, [mint_request("page-access-token-7"), session_request(TICKET)], "requests")

    # Switched off: the record is there, but nothing touches it.
    ctx.peer_store_record(USER, REFRESH)
    stamp = ctx.stamp()
    lines, requests = c.run([c.step()
                             .call("movek_signin_state", {}, SIGNED_OUT)
                             .call("movek_signin_mint", {"access": "page-access-token-8"}, ok(False))
                             .call("movek_signin_share", {"ticket": "handed-ticket-8"}, ok(False))
                             .call("movek_signin_forget", {}, ok(False)),
                             untrusted(c.step("movek-battle-x"), False)],
                            env={"MOVEK_SHARED_SIGNIN": "0"})
    check_equal((lines, requests), ([], []), "job lines and requests when switched off")
    check(ctx.peer_lookup() is not None, "the record is gone although shared sign-in is off")
    check_equal(ctx.stamp(), stamp, "the stamp when switched off")


if __name__ == "__main__":
    main(run)
