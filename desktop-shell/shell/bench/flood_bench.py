"""Flood benchmark: what a flood of page commands costs the shell, in one
sandbox with a real gnome-keyring and the account-service stub on the
platform host. The test host (the real manifest, access check, dispatcher
and pools) opens the flood page on the panel's host; each round the page
starts 3,000 sign-outs everywhere at once (a record in the keyring, so one
of them removes it and asks the stub to log out), then 3,000 built-in
queries (`plugin:app|version`, answered on the main thread with no job: the
road's own cost, the floor of the round).

Figures, medians (min, max) over the rounds: time from the first call to
the last answer as the page measures it, the most threads the process had
while the calls were in flight (sampled from /proc every 5 ms) against the
threads it had just before, and how the sign-outs were answered. Never fails
on time.

    python3 flood_bench.py --config <build>/desktop-shell/shell/tests/e2e/e2e.ini \\
        --signin-config <build>/desktop-shell/shell/tests/signin/signin.ini [--rounds 3] [--calls 3000]
"""

import argparse
import contextlib
import os
import statistics
import sys
import types

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "signin", "e2e"))

import signin_run  # noqa: E402
from flood import FloodHost, run_flood  # noqa: E402
from harness import config as build_config  # noqa: E402
from harness import namespace  # noqa: E402
from harness.sandbox import Sandbox  # noqa: E402


def describe(values, unit: str, digits: int) -> str:
    unit = f" {unit}" if unit else ""
    return (f"{statistics.median(values):.{digits}f}{unit} "
            f"({min(values):.{digits}f} to {max(values):.{digits}f})")


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--config", required=True)
    parser.add_argument("--signin-config", required=True)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--calls", type=int, default=3000)
    parser.add_argument("--workdir", default=None)
    args = parser.parse_args()
    config = build_config.load(args.config)
    workdir = args.workdir or os.path.join(config.work_root, "bench-flood")
    namespace.reexec_inside()
    os.makedirs(workdir, exist_ok=True)
    with Sandbox(workdir, config.hosts, x11_tool=config.x11_tool) as sb, contextlib.ExitStack() as cleanup:
        ctx = signin_run.Context(sb, config, types.SimpleNamespace(signin_config=args.signin_config, case=""),
                                 cleanup)
        host = FloodHost(ctx, name="bench-host")
        rows = {"sign-out everywhere": [], "plugin:app|version": []}
        for round_number in range(args.rounds):
            ctx.peer_store_record("bench-user", "bench-refresh-token-0123456789")
            for label, command in (("sign-out everywhere", "movek_signin_forget"),
                                   ("plugin:app|version", "plugin:app|version")):
                result = run_flood(ctx, host.process, f"{command}-{round_number}", command, args.calls)
                if not result.alive:
                    print(f"{label}: the program ended during the flood (after {result.threads_peak} threads)")
                    return 1
                rows[label].append(result)
        host.finish()

    print(f"\nfloods of {args.calls} calls started at once, {args.rounds} rounds (test host, real keyring)\n")
    print(f"  {'flood':22} {'last answer':>26} {'threads before':>16} {'most threads':>20} answered")
    for label, results in rows.items():
        seconds = [r.seconds for r in results]
        print(f"  {label:22} {describe(seconds, 's', 2):>26} "
              f"{statistics.median(r.threads_before for r in results):16.0f} "
              f"{describe([r.threads_peak for r in results], '', 0):>20} "
              f"{min(r.answered for r in results)}/{args.calls}")
    print(f"\n  threads before the first flood (the idle floor): {rows['sign-out everywhere'][0].threads_before}")
    print("\n  sign-out answers per round:")
    for r in rows["sign-out everywhere"]:
        print("    " + ", ".join(f"{key}: {count}" for key, count in sorted(r.outcomes.items())))
    forget = statistics.median(r.seconds for r in rows["sign-out everywhere"])
    query = statistics.median(r.seconds for r in rows["plugin:app|version"])
    print(f"\n  sign-out flood / query flood (the road's floor)  {forget / query:8.1f} x")
    return 0


if __name__ == "__main__":
    sys.exit(main())
