"""Sign-in benchmark: what shared sign-in costs the shell. Prints figures,
never fails on time.

1. Start-up with a hand-off against start-up without one, in one sandbox
   with a real gnome-keyring and the account-service stub on the platform
   host (which also serves the page): process start -> arrival of the page's
   load report, for
     hand-off   a record in the keyring; refresh and ticket answered at once
     no-record  shared sign-in on, the keyring empty (only the store read)
     off        MOVEK_SHARED_SIGNIN=0 (no hand-off at all)
     bare       the bare GTK + WebKitGTK program on the same page (the floor)
   alternating, after one warm-up run of each; medians (min, max) and the
   ratios hand-off / off and hand-off / no-record.
2. TLS set-up of the account-service client (with --tls-bench): a fresh
   client's first exchange with the stub, beside bare libcurl handles with
   libcurl's default trust and with the certificate folder alone (see
   shared-signin/bench/tls/tls_bench.cpp).
3. The watch's cost while idle: CPU time of the shell's own process (and of
   its whole process tree) over --idle seconds with shared sign-in on
   against off, the bare program beside them; all three run at once.

    python3 signin_bench.py --config <build>/desktop-shell/shell/tests/e2e/e2e.ini \
        --signin-config <build>/desktop-shell/shell/tests/signin/signin.ini [--runs 7] [--idle 60] \
        [--tls-bench <build>/bin/signin_tls_bench]
"""

import argparse
import contextlib
import os
import statistics
import subprocess
import sys
import time
import types

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "signin", "e2e"))

import signin_run  # noqa: E402
from harness import config as build_config  # noqa: E402
from harness import namespace, proctree  # noqa: E402
from harness.sandbox import Sandbox  # noqa: E402

RENDERING = {"WEBKIT_DISABLE_DMABUF_RENDERER": "1", "WEBKIT_DISABLE_COMPOSITING_MODE": "1",
             "LANG": "en_US.UTF-8"}
TICKS = os.sysconf("SC_CLK_TCK")


def wait_load(ctx, href_start: str, seen: int, timeout: float) -> float:
    """The time the first load report past `seen` from an address beginning
    with `href_start` was seen (the log is polled every 2 ms)."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for report in ctx.reports()[seen:]:
            if report.get("event") == "load" and report.get("href", "").startswith(href_start):
                return time.monotonic()
        time.sleep(0.002)
    raise TimeoutError(f"no load report from {href_start} within {timeout:g} s")


def start_once(ctx, label: str, program: str, address: str, expect: str, env: dict) -> float:
    if label == "hand-off":
        ctx.peer_store_record("bench-user", "bench-refresh-token-0123456789")
    else:
        ctx.peer_clear()
    seen = len(ctx.reports())
    started = time.monotonic()
    process = ctx.sb.spawn([program, address], name=label, env=env)
    try:
        arrived = wait_load(ctx, expect, seen, 60)
        window = ctx.sb.display.wait_window(lambda w: w.pid == process.pid, 30)
        tree = [process.pid, *proctree.descendants(process.pid)]
        ctx.sb.display.close(window)
        try:
            process.wait(20)
        except subprocess.TimeoutExpired:
            process.stop()
        ctx.sb.wait_gone(tree)
        return (arrived - started) * 1000
    finally:
        process.stop()


def cpu_seconds(pid: int) -> float:
    with open(f"/proc/{pid}/stat", encoding="utf-8") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime, stime


def tree_cpu_seconds(pid: int) -> float:
    total = 0.0
    for member in [pid, *proctree.descendants(pid)]:
        with contextlib.suppress(OSError, IndexError, ValueError):
            total += cpu_seconds(member)
    return total


def describe(values):
    return f"median {statistics.median(values):8.1f} ms   (min {min(values):.1f}, max {max(values):.1f})"


def startup_part(ctx, config, runs: int) -> None:
    origin = f"https://{config.platform_host}"
    ctx.page("/app/kavels", "panel.html")
    ctx.page("/api/sso/session", "panel.html")
    ctx.answer("/api/auth/refresh", signin_run.json_reply(
        {"token": "bench-access-token", "refreshToken": "bench-refresh-token-0123456789"}))
    ctx.answer("/api/sso/ticket", signin_run.json_reply({"ticket": "bench-ticket-0123456789"}))
    programs = {
        "hand-off": (config.shell, RENDERING, f"{origin}/api/sso/session?"),
        "no-record": (config.shell, RENDERING, None),
        "off": (config.shell, dict(RENDERING, MOVEK_SHARED_SIGNIN="0"), None),
        "bare": (config.bare_webview, RENDERING, None),
    }
    samples = {label: [] for label in programs}
    for run in range(runs + 1):
        for label, (program, env, expect) in programs.items():
            address = f"{origin}/app/kavels?standalone=1&run={label}-{run}"
            value = start_once(ctx, label, program, address, expect or address, env)
            if run > 0:
                samples[label].append(value)
    print(f"\nstart-up to the page's load report, {runs} runs each after one warm-up run\n")
    for label, values in samples.items():
        print(f"  {label:10} {describe(values)}")
    median = {label: statistics.median(values) for label, values in samples.items()}
    print(f"\n  hand-off / off        {median['hand-off'] / median['off']:6.3f} x   (goal: at most 1.15)")
    print(f"  hand-off / no-record  {median['hand-off'] / median['no-record']:6.3f} x")
    print(f"  off / bare            {median['off'] / median['bare']:6.3f} x")
    print(f"  hand-off - off        {median['hand-off'] - median['off']:8.1f} ms")


def tls_part(ctx, config, program: str, runs: int) -> None:
    ctx.answer("/api/auth/refresh", signin_run.json_reply(
        {"token": "bench-access-token", "refreshToken": "bench-refresh-token-0123456789"}))
    done = subprocess.run([program, f"https://{config.platform_host}/api/auth/refresh", str(runs)],
                          capture_output=True, text=True, timeout=600)
    print(done.stdout, end="")
    if done.returncode != 0:
        print(f"  (the TLS benchmark failed: {done.stderr.strip()})")


def idle_part(ctx, config, seconds: float) -> None:
    origin = f"https://{config.platform_host}"
    ctx.page("/idle", "blank.html")
    programs = {
        "shell, sign-in on": (config.shell, RENDERING),
        "shell, sign-in off": (config.shell, dict(RENDERING, MOVEK_SHARED_SIGNIN="0")),
        "bare": (config.bare_webview, RENDERING),
    }
    processes = {}
    for label, (program, env) in programs.items():
        processes[label] = ctx.sb.spawn([program, f"{origin}/idle?who={label.replace(' ', '')}"],
                                        name=f"idle-{len(processes)}", env=env)
    for process in processes.values():
        ctx.sb.display.wait_window(lambda w, p=process: w.pid == p.pid, 60)
    time.sleep(3.0)  # the pages have loaded and settled
    before = {label: (cpu_seconds(p.pid), tree_cpu_seconds(p.pid)) for label, p in processes.items()}
    time.sleep(seconds)
    after = {label: (cpu_seconds(p.pid), tree_cpu_seconds(p.pid)) for label, p in processes.items()}
    print(f"\nCPU time while idle over {seconds:g} s (all three at once; {1000 / TICKS:g} ms resolution)\n")
    for label in programs:
        own = (after[label][0] - before[label][0]) * 1000
        tree = (after[label][1] - before[label][1]) * 1000
        print(f"  {label:20} own process {own:7.0f} ms   process tree {tree:7.0f} ms")
    on = (after["shell, sign-in on"][0] - before["shell, sign-in on"][0]) * 1000
    off = (after["shell, sign-in off"][0] - before["shell, sign-in off"][0]) * 1000
    print(f"\n  the watch: {on - off:+.0f} ms of CPU over {seconds:g} s "
          f"({(on - off) / seconds:+.2f} ms per second; {seconds / 1.5:.0f} checks)")
    for process in processes.values():
        process.stop()


def main() -> int:
    parser = argparse.ArgumentParser(description="sign-in benchmark (prints figures)")
    parser.add_argument("--config", required=True, help="the e2e.ini of the build")
    parser.add_argument("--signin-config", required=True, help="the signin.ini of the build")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--idle", type=float, default=60.0)
    parser.add_argument("--tls-bench", help="the signin_tls_bench program of the build")
    parser.add_argument("--tls-runs", type=int, default=15)
    args = parser.parse_args()
    config = build_config.load(args.config)
    if not config.bare_webview:
        parser.error("the bare program is not built (MOVEK_BUILD_BENCHMARKS=OFF)")
    namespace.reexec_inside()
    workdir = os.path.join(config.work_root, "bench-signin")
    with Sandbox(workdir, config.hosts, x11_tool=config.x11_tool) as sb, contextlib.ExitStack() as cleanup:
        ctx = signin_run.Context(sb, config, types.SimpleNamespace(signin_config=args.signin_config, case=""),
                                 cleanup)
        startup_part(ctx, config, args.runs)
        if args.tls_bench:
            tls_part(ctx, config, args.tls_bench, args.tls_runs)
        if args.idle > 0:
            idle_part(ctx, config, args.idle)
    return 0


if __name__ == "__main__":
    sys.exit(main())
