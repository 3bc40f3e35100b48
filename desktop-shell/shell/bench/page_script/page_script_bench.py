"""Page-script benchmark, in the end-to-end sandbox (needs root).

  page   navigation start -> DOMContentLoaded and -> load event of the same
         platform page (HTTPS from the stub), in two windows of one program
         that differ only in the page script after the page globals; loads
         alternate between them. Medians over the loads and the ratio
         with / without. Goal: within 1.02.
  round  tts_speak from the page (it waits for `spd-say -C`; a stand-in
         spd-say that exits at once is on PATH) against the plain own
         command movek_app_ready, in the same run: median and 90th
         percentile per call.

It prints figures and never fails on time.

    python3 page_script_bench.py --config <build>/desktop-shell/shell/tests/e2e/e2e.ini \\
        --bench <build>/bin/movek-page-script-bench [--loads 40] [--calls 100]
"""

import argparse
import json
import os
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))

from harness import config as build_config  # noqa: E402
from harness import namespace  # noqa: E402
from harness.sandbox import Sandbox  # noqa: E402

RENDERING = {"WEBKIT_DISABLE_DMABUF_RENDERER": "1", "WEBKIT_DISABLE_COMPOSITING_MODE": "1"}
QUIET_SPD_SAY = "#!/bin/sh\nexit 0\n"


def percentile(values, fraction):
    values = sorted(values)
    return values[min(len(values) - 1, int(fraction * (len(values) - 1) + 0.5))]


def speech_path(sb) -> str:
    folder = sb.path("speech-bin")
    os.makedirs(folder)
    with open(os.path.join(folder, "spd-say"), "w", encoding="utf-8") as f:
        f.write(QUIET_SPD_SAY)
    os.chmod(os.path.join(folder, "spd-say"), 0o755)
    return f"{folder}:{os.environ.get('PATH', '/usr/bin:/bin')}"


def main() -> int:
    parser = argparse.ArgumentParser(description="page-script benchmark (prints figures)")
    parser.add_argument("--config", required=True)
    parser.add_argument("--bench", required=True)
    parser.add_argument("--loads", type=int, default=40, help="loads of the page per window")
    parser.add_argument("--calls", type=int, default=100, help="calls per round-trip round")
    args = parser.parse_args()
    config = build_config.load(args.config)
    namespace.reexec_inside()

    with Sandbox(os.path.join(config.work_root, "bench-page-script"), config.hosts,
                 x11_tool=config.x11_tool) as sb:
        stub = sb.start_stub(os.path.join(HERE, "pages"))
        stub.route("/app/kavels", "panel.html")
        address = f"https://{config.platform_host}/app/kavels?standalone=1"
        process = sb.spawn([args.bench, "--address", address, "--loads", str(args.loads),
                            "--calls", str(args.calls)], name="bench",
                           env=dict(RENDERING, LANG="en_US.UTF-8", PATH=speech_path(sb)))
        status = process.wait(900)
        lines = [json.loads(line) for line in process.stdout().splitlines() if line.startswith("{")]
        if status != 0 or any("error" in line for line in lines):
            print(f"the benchmark program ended with status {status}:\n{process.stderr()[-3000:]}")
            for line in lines:
                if "error" in line:
                    print(line)
            return 1

    loads = {True: [], False: []}
    rounds = {}
    for line in lines:
        if line["case"] == "page":
            loads[line["script"]].append(line)
        else:
            rounds.setdefault(line["command"], []).append(line)

    print(f"page script cost: the same page, {args.loads} loads in each window (alternating), "
          "medians (min-max) and means in ms")
    medians = {}
    for key, what in (("dcl", "navigation start -> DOMContentLoaded"), ("load", "navigation start -> load")):
        print(f"  {what}")
        for script, label in ((False, "without the page script"), (True, "with the page script")):
            values = [line[key] for line in loads[script]]
            medians[(key, script)] = statistics.median(values)
            medians[(key, script, "mean")] = statistics.fmean(values)
            print(f"    {label:26} {statistics.median(values):8.2f}   ({min(values):.2f}-{max(values):.2f})"
                  f"   mean {statistics.fmean(values):8.2f}")
        ratio = lambda *k: medians[(key, True, *k)] / medians[(key, False, *k)]  # noqa: E731
        print(f"    {'with / without':26} {ratio():8.3f}   of the means {ratio('mean'):.3f}"
              "   (goal: at most 1.02)")

    print(f"\npage-command round trips from the page, {len(rounds.get('tts_speak', []))} rounds of "
          f"{args.calls} calls, ms per call")
    floor = None
    for command, title in (("app_ready", "movek_app_ready (plain own command)"),
                           ("tts_speak", "tts_speak (probe, spd-say -C, start)")):
        latencies = [v for line in rounds[command] for v in line["latenciesMs"]]
        failures = sum(line["failures"] for line in rounds[command])
        median = statistics.median(latencies)
        floor = floor or median
        print(f"  {title:38} median {median:7.3f}  p90 {percentile(latencies, 0.9):7.3f}  "
              f"x plain {median / floor:6.1f}" + (f"  ({failures} failed)" if failures else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
