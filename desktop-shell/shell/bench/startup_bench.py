"""Start-up benchmark: the shell against a bare GTK + WebKitGTK program.

Both programs open the same test page in the end-to-end sandbox (own
network, names, trust store, Xvfb, HTTPS stub). For each run it measures

  start-up  process start -> arrival of the page's load report at the stub
            (both clocks are this process's monotonic clock);
  page      navigation start -> load event, as the page reports it;
  memory    PSS summed over the program and all its descendants (WebKit's
            web and network processes), a moment after the page has loaded;
            and USS (memory no other process shares), since PSS also splits
            library pages with any other process on the machine that maps
            them (another WebKit program, say).

Runs alternate between the programs after one warm-up run of each; the
medians (with min and max) and the ratios shell / bare are printed. It
never fails on time.

    python3 startup_bench.py --config <build>/desktop-shell/shell/tests/e2e/e2e.ini [--runs 7]
"""

import argparse
import dataclasses
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "tests", "e2e"))

from harness import config as build_config  # noqa: E402
from harness import namespace, proctree  # noqa: E402
from harness.sandbox import Sandbox  # noqa: E402

# Both programs render the same way: the shell sets these when unset.
RENDERING = {"WEBKIT_DISABLE_DMABUF_RENDERER": "1", "WEBKIT_DISABLE_COMPOSITING_MODE": "1"}


@dataclasses.dataclass
class Sample:
    startup_ms: float
    page_ms: float
    pss_kib: int
    uss_kib: int
    processes: dict[str, int]  # command name -> PSS KiB


def measure_once(sb, stub, program: str, address: str, env: dict, settle: float,
                 timeout: float) -> Sample:
    started = time.monotonic()
    process = sb.spawn([program, address], name=os.path.basename(program), env=env)
    try:
        report = stub.wait_report(
            lambda r: r.body.get("event") == "load" and r.body.get("href") == address, timeout)
        startup_ms = (report.arrived - started) * 1000
        time.sleep(settle)
        tree = proctree.tree_memory_kib(process.pid)
        by_name: dict[str, int] = {}
        for pid, totals in tree.items():
            name = proctree.command_name(pid)
            by_name[name] = by_name.get(name, 0) + totals.get("Pss", 0)
        pss = sum(t.get("Pss", 0) for t in tree.values())
        uss = sum(t.get("Private_Clean", 0) + t.get("Private_Dirty", 0) for t in tree.values())
        window = sb.display.wait_window(lambda w: w.pid == process.pid, timeout)
        sb.display.close(window)
        try:
            process.wait(20)
        except subprocess.TimeoutExpired:
            process.stop()
        # The next run starts only when all of this one's processes are gone:
        # shared pages would otherwise be split with them.
        sb.wait_gone(list(tree))
        return Sample(startup_ms, float(report.body.get("sinceTimeOrigin", 0)), pss, uss,
                      by_name)
    finally:
        process.stop()


def describe(values: list[float], unit: str, scale: float = 1.0) -> str:
    scaled = [v / scale for v in values]
    return (f"median {statistics.median(scaled):8.1f} {unit}   "
            f"(min {min(scaled):.1f}, max {max(scaled):.1f})")


def print_results(samples: dict[str, list[Sample]], runs: int) -> None:
    print(f"\nstart-up benchmark, {runs} runs each after one warm-up run "
          f"(median, with min and max)\n")
    for label, items in samples.items():
        print(f"{label}:")
        print(f"  start-up to page load  {describe([s.startup_ms for s in items], 'ms')}")
        print(f"  page: navigation->load {describe([s.page_ms for s in items], 'ms')}")
        print(f"  PSS of process tree    {describe([s.pss_kib for s in items], 'MiB', 1024)}")
        print(f"  USS of process tree    {describe([s.uss_kib for s in items], 'MiB', 1024)}")
        last = items[-1].processes
        parts = ", ".join(f"{n} {kib / 1024:.1f}" for n, kib in sorted(last.items()))
        print(f"  PSS by process (last run, MiB): {parts}")
    if {"shell", "bare"} <= samples.keys():
        median = lambda label, key: statistics.median(  # noqa: E731
            getattr(s, key) for s in samples[label])
        print("\nshell / bare:")
        for key, what in (("startup_ms", "start-up"), ("page_ms", "page"),
                          ("pss_kib", "PSS"), ("uss_kib", "USS")):
            print(f"  {what:9} {median('shell', key) / median('bare', key):6.2f} x")


def main() -> int:
    parser = argparse.ArgumentParser(description="start-up benchmark (prints figures)")
    parser.add_argument("--config", required=True, help="the e2e.ini of the build")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--settle", type=float, default=1.0,
                        help="seconds between the load report and the memory reading")
    parser.add_argument("--timeout", type=float, default=60.0)
    parser.add_argument("--programs", default="bare,shell",
                        help="which to run, of bare and shell (comma-separated)")
    parser.add_argument("--signin-off", action="store_true",
                        help="run the shell with MOVEK_SHARED_SIGNIN=0")
    args = parser.parse_args()
    config = build_config.load(args.config)
    if not config.bare_webview:
        parser.error("the bare program is not built (MOVEK_BUILD_BENCHMARKS=OFF)")
    namespace.reexec_inside()

    workdir = os.path.join(config.work_root, "bench-startup")
    with Sandbox(workdir, config.hosts, x11_tool=config.x11_tool) as sb:
        stub = sb.start_stub(config.pages_dir)
        stub.route("/app/kavels", "probe.html")
        env = dict(RENDERING, LANG="en_US.UTF-8")
        shell_env = dict(env, **({"MOVEK_SHARED_SIGNIN": "0"} if args.signin_off else {}))
        known = {"bare": (config.bare_webview, env), "shell": (config.shell, shell_env)}
        programs = {label: known[label] for label in args.programs.split(",")}
        samples: dict[str, list[Sample]] = {label: [] for label in programs}
        for run in range(args.runs + 1):
            for label, (program, program_env) in programs.items():
                address = f"{config.panel_address}&run={label}-{run}"
                sample = measure_once(sb, stub, program, address, program_env, args.settle,
                                      args.timeout)
                if run > 0:  # the first run of each only warms the caches
                    samples[label].append(sample)
        print_results(samples, args.runs)
    return 0


if __name__ == "__main__":
    sys.exit(main())
