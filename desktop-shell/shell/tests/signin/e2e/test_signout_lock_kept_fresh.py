"""Sign-out everywhere keeps the device lock fresh while it holds it: the
command-line sign-out reaches the Secret Service over a bus that answers
every call slowly and the account service answers its logout late, so it
holds the lock for many seconds; a second sign-out from another process,
tried again and again meanwhile, must answer "busy" every time until the
first has ended, and the platform hears exactly one logout.

No time limit of the client lets one hold pass the 20 s stale age by itself
(each store call gives up after 5 s, the logout after 8 s), so once the first
sign-out holds the lock the test sets the lock file's time 12 s back, as if
the store had kept it waiting that long on the desktop's unlock prompt. A
lock that nobody refreshes is then stale 7 s later, while the first
sign-out still waits for the logout's answer, and the contender would break
it and find the record still there."""

import os
import time

from signin_run import STORE_DIR, check, check_equal, main
from slow_bus import SlowBus

SIGN_OUT = "--movek-signout"
STALE_AGE = 20.0
AGED_BY = 13.0
BUSY = (2, "", "shared sign-in: sign-out failed (busy)\n")


def wait_for_lock(process, timeout: float) -> float:
    lock = os.path.join(STORE_DIR, "device.lock")
    deadline = time.monotonic() + timeout
    while not os.path.exists(lock):
        check(process.running(), "the sign-out ended before it took the lock")
        check(time.monotonic() < deadline, "the sign-out never took the lock")
        time.sleep(0.005)
    taken = time.monotonic()
    aged = time.time() - AGED_BY
    os.utime(lock, (aged, aged))
    return taken


def run(ctx):
    ctx.answer("/api/auth/logout", {"status": 204, "delay": 7.0})
    ctx.peer_store_record("user-5", "slow-signout-refresh-token-01")
    slow = SlowBus(os.path.join(ctx.sb.runtime_dir, "slow-bus"), delay=0.25)
    try:
        first = ctx.sb.spawn([ctx.config.shell, SIGN_OUT], name="first",
                             env={"DBUS_SESSION_BUS_ADDRESS": slow.address})
        taken = wait_for_lock(first, 30)
        stale_without_refresh = taken + STALE_AGE - AGED_BY

        attempts = []  # (started, finished, outcome) of the contender's runs
        while first.running():
            check(time.monotonic() < taken + 60, "the first sign-out never ended")
            started = time.monotonic()
            outcome = ctx.run_program([ctx.config.shell, SIGN_OUT])
            attempts.append((started - taken, time.monotonic() - taken, outcome))
            if outcome != BUSY:
                check(outcome != (0, "shared sign-in: signed out (record removed)\n", ""),
                      f"the contender broke the lock in the run that began {attempts[-1][0]:.1f} s into "
                      "the first's hold and found the record still there")
                # The first writes its line as soon as it has let the lock go.
                check(first.stdout() != "", f"the contender got the lock {attempts[-1][1]:.1f} s into "
                                            f"the first's hold, while the first still held it: {outcome}")
                check_equal(outcome, (0, "shared sign-in: signed out (no record)\n", ""),
                            "the contender's answer once the first had ended")
                break
        check_equal(first.wait(30), 0, "the first sign-out's exit status")
        ended = time.monotonic() - taken
        slow_calls = slow.chunks
    finally:
        slow.stop()

    check_equal((first.stdout(), first.stderr()), ("shared sign-in: signed out (record removed)\n", ""),
                "the first sign-out's output")
    check(slow_calls >= 5, f"only {slow_calls} messages went through the slow bus")
    timeline = ", ".join(f"{a:.1f}-{b:.1f} s: {o[1] or o[2]}".strip() for a, b, o in attempts)
    print(f"the first sign-out ended about {ended:.1f} s after it took the lock "
          f"({slow_calls} chunks held back on its bus); contender: {timeline}")
    # A busy contender tried every 40 ms until it gave up.
    stale_at = stale_without_refresh - taken
    check(any(finished > stale_at + 0.5 for _, finished, outcome in attempts if outcome == BUSY),
          f"no contender was still trying {stale_at:.1f} s into the hold, where an unrefreshed lock "
          "would be stale: the case does not reach it")
    logouts = [r for r in ctx.api_requests() if r["path"] == "/api/auth/logout"]
    check_equal(len(logouts), 1, "logout requests")
    check_equal(ctx.peer_lookup(), None, "the record after the sign-out")
    # After the first has ended, the contender signs out as usual.
    check_equal(ctx.run_program([ctx.config.shell, SIGN_OUT]), (0, "shared sign-in: signed out (no record)\n", ""),
                "a sign-out after the first one ended")


if __name__ == "__main__":
    main(run)
