"""Installer throughput benchmark: an installer handed from a page to the
shipped program as the self-update does (begin, base64 chunks of 1 MiB of
text, the progress events, the final size checked on disk), in MB/s of
installer bytes, beside `base64 -d` of the same text to a file in the same
run. Runs in the end-to-end sandbox (needs root). Never fails on time.

    python3 update_bench.py --config build/desktop-shell/shell/tests/e2e/e2e.ini \
        [--megabytes 64] [--runs 5] [--chunk 1048576]
"""

import argparse
import base64
import os
import shutil
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))

from harness import config as build_config  # noqa: E402
from harness import namespace  # noqa: E402
from harness.sandbox import Sandbox  # noqa: E402

RENDERING = {"WEBKIT_DISABLE_DMABUF_RENDERER": "1", "WEBKIT_DISABLE_COMPOSITING_MODE": "1"}


def shell_once(sb, stub, config, run, total, chunk, tmpdir, timeout):
    page = f"https://{config.platform_host}/throughput.html?run={run}&total={total}&chunk={chunk}"
    shell = sb.spawn([config.shell, page], name=f"shell-{run}",
                     env=dict(RENDERING, LANG="en_US.UTF-8", TMPDIR=tmpdir))
    try:
        body = stub.wait_report(lambda r: r.body.get("run") == str(run), timeout).body
    finally:
        shell.stop()
    if not body.get("ok"):
        sys.exit(f"run {run}: {body.get('error')}")
    size = os.path.getsize(body["path"])
    if size != total or body["written"] != total:
        sys.exit(f"run {run}: {size} bytes on disk, {body['written']} written, {total} expected")
    return body


def base64_once(text_path, out_path):
    started = time.perf_counter()
    subprocess.run(["base64", "-d", text_path], stdout=open(out_path, "wb"), check=True)
    return time.perf_counter() - started


def main() -> int:
    parser = argparse.ArgumentParser(description="installer throughput (prints figures)")
    parser.add_argument("--config", required=True, help="the e2e.ini of the build")
    parser.add_argument("--megabytes", type=int, default=64, help="installer size in MiB")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--chunk", type=int, default=1 << 20, help="characters of base64 per chunk")
    parser.add_argument("--timeout", type=float, default=300.0)
    args = parser.parse_args()
    if args.chunk % 4:
        parser.error("--chunk must be a multiple of 4")
    config = build_config.load(args.config)
    namespace.reexec_inside()

    workdir = os.path.join(config.work_root, "bench-update")
    with Sandbox(workdir, config.hosts, x11_tool=config.x11_tool) as sb:
        pages = sb.path("bench-pages")
        shutil.copytree(os.path.join(HERE, "pages"), pages)
        installer = os.urandom(args.megabytes << 20)
        text_path = os.path.join(pages, "installer.b64")
        with open(text_path, "wb") as f:
            f.write(base64.b64encode(installer))
        stub = sb.start_stub(pages)
        tmpdir = sb.path("update-tmp")
        os.makedirs(tmpdir)
        total = len(installer)

        shell_rates, tool_rates, events = [], [], None
        for run in range(args.runs + 1):
            body = shell_once(sb, stub, config, run, total, args.chunk, tmpdir, args.timeout)
            seconds = base64_once(text_path, sb.path("decoded.bin"))
            with open(sb.path("decoded.bin"), "rb") as f:
                if f.read() != installer:
                    sys.exit("base64 -d decoded something else")
            if run == 0:  # warms the caches
                continue
            shell_rates.append(total / 1e6 / (body["elapsedMs"] / 1000))
            tool_rates.append(total / 1e6 / seconds)
            events = (body["events"], body["chunks"])

    def line(name, rates):
        print(f"{name:34} {statistics.median(rates):9.1f} {min(rates):9.1f} {max(rates):9.1f}")

    print(f"installer throughput, {args.megabytes} MiB installer, base64 chunks of {args.chunk} characters, "
          f"{args.runs} runs (after one warm-up)")
    print(f"{events[1]} chunks and {events[0]} progress events a run; MB = 10^6 bytes of installer")
    print(f"{'':34} {'median':>9} {'min':>9} {'max':>9}   (MB/s)")
    line("page -> shell -> file", shell_rates)
    line("base64 -d of the same text", tool_rates)
    print(f"shell / base64 -d (medians): {statistics.median(shell_rates) / statistics.median(tool_rates):.2f}"
          f"   goal: at least 100 MB/s through the shell")
    return 0


if __name__ == "__main__":
    sys.exit(main())
