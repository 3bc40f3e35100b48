"""Page-command benchmark: round trips of the shell's real road against two
floors, run side by side: `floor`, a bare WebKitGTK program whose page posts
a script message that native code answers by evaluating script (reading a
string argument as UTF-8 text), and `scheme-floor`, a bare program whose
page fetches from a custom URI scheme that native code answers at once.

For each case (an inline own command, a built-in query, an own command with
a 1 MiB argument) it prints calls per second and the median and 90th
percentile latency of each program, medians over the rounds (the programs
alternate), then the ratios to the floors. It never fails on time. Needs a
display (the bench-ipc target gives it a private Xvfb).

    python3 ipc_bench.py --bench movek-ipc-bench --floor movek-ipc-floor \
        [--scheme-floor movek-ipc-scheme-floor] [--rounds 3] [--count 1000]
"""

import argparse
import json
import statistics
import subprocess
import sys

CASES = {"inline": "inline own command (movek_app_ready)", "query": "built-in query (plugin:app|version)",
         "1mib": "own command, 1 MiB argument"}


def run_program(argv):
    done = subprocess.run(argv, capture_output=True, text=True, timeout=600)
    if done.returncode != 0:
        sys.exit(f"{argv[0]} ended with status {done.returncode}:\n{done.stderr[-3000:]}")
    return [json.loads(line) for line in done.stdout.splitlines() if line.startswith("{")]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bench", required=True)
    parser.add_argument("--floor", required=True)
    parser.add_argument("--scheme-floor")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--count", type=int, default=1000)
    args = parser.parse_args()
    samples = {}
    for _ in range(args.rounds):
        for program in [args.floor, args.scheme_floor, args.bench]:
            if not program:
                continue
            for line in run_program([program, "--count", str(args.count)]):
                if "error" in line:
                    sys.exit(f"{line['program']} {line['case']}: {line['error']}")
                samples.setdefault((line["case"], line["program"]), []).append(line)

    def median(case, program, key):
        return statistics.median(s[key] for s in samples[(case, program)])

    programs = ["floor", "scheme-floor", "shell-scheme", "shell-messages"]
    print(f"page-command round trips, medians of {args.rounds} rounds, {args.count} calls a case "
          f"(1 MiB: {max(args.count // 10, 20)})")
    # The ratio is of the mean time per call (the inverse of calls per
    # second): pages get a 1 ms clock, so the medians are coarse.
    print(f"{'case':38} {'program':15} {'calls/s':>9} {'median ms':>10} {'p90 ms':>8} {'x floor':>8} "
          f"{'x scheme floor':>15}")
    for case, title in CASES.items():
        floor = median(case, "floor", "calls_per_second")
        scheme_floor = median(case, "scheme-floor", "calls_per_second") if (case, "scheme-floor") in samples else None
        for program in programs:
            if (case, program) not in samples:
                continue
            rate = median(case, program, "calls_per_second")
            against_scheme = f"{scheme_floor / rate:15.2f}" if scheme_floor else f"{'-':>15}"
            print(f"{title:38} {program:15} {rate:9.0f} {median(case, program, 'median_ms'):10.2f} "
                  f"{median(case, program, 'p90_ms'):8.2f} {floor / rate:8.2f} {against_scheme}")
    print("x floor: time per call against the script-message floor's (goal for 1 MiB: at most 1.5 on each road)")
    print("x scheme floor: against the scheme floor's (goal for the scheme road's small calls: at most 1.2)")


if __name__ == "__main__":
    main()
