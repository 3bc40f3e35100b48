"""A job that holds the device lock longer than its stale age keeps it: the
account service answers both exchanges of a mint slowly (each within its
limits), so the job holds the lock for about 25 s; a contender in another
process, waiting with a long timeout, gets the lock only after the job has
released it. Without a fresh lock file it would break the lock after 20 s
and both would change the record at once."""

import os
import time

from signin_run import STORE_DIR, check, check_equal, json_reply, main, signin_lines
from host_plan import Step, mismatches, ok, parse_output, write_plan  # noqa: E402

STALE_AGE = 20.0


def slow(reply, delay, interval):
    """The head after `delay` seconds, then the body one byte every `interval`."""
    return {**reply, "mode": "trickle", "delay": delay, "interval": interval}


def run(ctx):
    ctx.page("/probe.html", "blank.html")
    ticket = json_reply({"ticket": "minted-ticket-0123456789"})
    session = json_reply({"user": {"id": "user-9"}, "token": "t", "refreshToken": "slow-refresh-token-000001"})
    # Each head comes well inside the 8 s request limit, each body inside the 8 s read limit.
    ctx.answer("/api/sso/ticket", slow(ticket, 6.5, 5.5 / len(ticket["body"])))
    ctx.answer("/api/sso/client-session", slow(session, 6.5, 5.5 / len(session["body"])))

    step = Step("main", f"https://{ctx.config.platform_host}/probe.html", timeout_ms=60000)
    step.call("movek_signin_mint", {"access": "slow-access-token"}, ok(True))
    plan = write_plan([step], ctx.sb.path("etc"))
    host = ctx.sb.spawn([ctx.paths["test_host"], plan], name="host")

    deadline = time.monotonic() + 60
    while not ctx.api_requests():   # the job holds the lock once it asks for the ticket
        check(time.monotonic() < deadline and host.running(), "the job never asked for a ticket")
        time.sleep(0.02)
    held_since = time.monotonic()
    witness = ctx.sb.path("etc", "witness")
    os.makedirs(witness)
    contender = ctx.sb.spawn([ctx.paths["lock_contender"], STORE_DIR, witness, "1"], name="contender")

    released = None
    while True:
        contender_done = not contender.running()
        logged = "mint: shared record written" in signin_lines(host.stderr())
        if logged and released is None:
            released = time.monotonic()
        if contender_done:
            check(logged, f"the contender took the lock {time.monotonic() - held_since:.1f} s after the job "
                          "took it, while the job still held it")
            break
        check(time.monotonic() < held_since + 90, "the contender never got the lock")
        time.sleep(0.02)
    check_equal(contender.wait(10), 0, "the contender's exit status")
    check_equal(host.wait(60), 0, "the test host's exit status")
    problems = mismatches([step], parse_output(host.stdout()))
    check(not problems, f"unexpected answer: {problems}")
    held = released - held_since
    print(f"the job held the lock for {held:.1f} s")
    check(held > STALE_AGE + 1, f"the job held the lock only {held:.1f} s: the case does not reach the stale age")
    ctx.check_record("user-9", "slow-refresh-token-000001")


if __name__ == "__main__":
    main(run)
