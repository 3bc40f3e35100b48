"""Floods of page commands from the panel's host in the test host (the real
manifest, access check, dispatcher and pools), against a real keyring and
the account-service stub: 3,000 sign-outs everywhere and 3,000 built-in
queries started at once. Every call is answered, the program stays up, and
its thread count (read from /proc while the calls are in flight) stays
under the pools' fixed limits plus the threads that WebKitGTK and GLib keep
anyway."""

from flood import FloodHost, run_flood
from signin_run import check, check_equal, main

CALLS = 3000
# The async runtime's workers and the blocking pool.
POOL_THREADS = 8 + 64
# Threads that come and go beside the pools: GLib's and WebKitGTK's workers,
# the sign-in jobs' name look-ups.
SLACK = 48
FORGET_ANSWERS = {"ok true", "ok false", "error busy"}


def run(ctx):
    host = FloodHost(ctx)
    stamp = ctx.stamp()
    ctx.peer_store_record("flood-user", "flood-refresh-token-0001")

    forget = run_flood(ctx, host.process, "forget", "movek_signin_forget", CALLS)
    print(f"sign-out flood: {forget}")
    check(forget.alive, "the program ended during the sign-out flood")
    check_equal(forget.answered, CALLS, "sign-out calls answered")
    check(set(forget.outcomes) <= FORGET_ANSWERS, f"answers outside {sorted(FORGET_ANSWERS)}: {forget.outcomes}")
    check_equal(forget.outcomes.get("ok true", 0), 1, f"calls that removed the record ({forget.outcomes})")
    limit = forget.threads_before + POOL_THREADS + SLACK
    check(forget.threads_peak < limit,
          f"{forget.threads_peak} threads during the sign-out flood (limit {limit})")
    check(ctx.peer_lookup() is None, "the record is still there")
    check(ctx.stamp() > stamp, "no newer sign-out stamp")
    check_equal(len(ctx.api_requests()), 1, "account-service requests (the one logout)")

    query = run_flood(ctx, host.process, "version", "plugin:app|version", CALLS)
    print(f"query flood: {query}")
    check(query.alive, "the program ended during the query flood")
    check_equal(query.answered, CALLS, "queries answered")
    check(len(query.outcomes) == 1 and next(iter(query.outcomes)).startswith("ok \""),
          f"the queries' answers: {query.outcomes}")
    limit = query.threads_before + POOL_THREADS + SLACK
    check(query.threads_peak < limit, f"{query.threads_peak} threads during the query flood (limit {limit})")

    host.finish()


if __name__ == "__main__":
    main(run)
