"""Runs one end-to-end case in a sandbox of its own and reports the result.

A test script defines `run(sb, config, case)` and ends with
`testing.main(run)` (or, with `context=`, a `run(ctx)` that gets what the
context function builds inside the sandbox). The script is started as

    python3 test_x.py --config e2e.ini --run NAME [--case CASE]

re-executes itself inside fresh namespaces, builds the sandbox in
<work_root>/<NAME>, and exits 0 (passed), 1 (failed, with the logs' tails)
or 77 (skipped: no root, no namespaces).
"""

import argparse
import contextlib
import glob
import os
import sys
import traceback

from harness import config as build_config
from harness import namespace
from harness.sandbox import Sandbox

SKIPPED = 77


class CheckFailed(AssertionError):
    pass


class Skip(Exception):
    """Raised by a case that cannot run on this build or machine."""


def check(condition: bool, message: str) -> None:
    if not condition:
        raise CheckFailed(message)


def check_equal(actual, expected, what: str) -> None:
    if actual != expected:
        raise CheckFailed(f"{what}: expected {expected!r}, got {actual!r}")


def _tail(path: str, lines: int = 25) -> str:
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return "".join(f.readlines()[-lines:])
    except OSError:
        return ""


def _print_logs(sb: Sandbox) -> None:
    for path in sorted(glob.glob(sb.path("logs", "*"))):
        text = _tail(path)
        if text.strip():
            print(f"--- {os.path.relpath(path, sb.workdir)} (last lines)\n{text}", end="")
            if not text.endswith("\n"):
                print()


def main(run, *, extra_hosts=(), options=(), context=None, **sandbox_options) -> None:
    """Runs `run` in a fresh sandbox and exits with its outcome.

    extra_hosts: names mapped to 127.0.0.1 besides the build's own;
    options: further required command-line options (names without "--");
    context: `context(sb, config, args, cleanup)` builds what `run` gets
      instead of (sb, config, case); `cleanup` is an ExitStack closed before
      the sandbox stops."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--config", required=True)
    parser.add_argument("--run", required=True, help="the run's name and folder")
    parser.add_argument("--case", default="")
    for name in options:
        parser.add_argument(f"--{name}", required=True)
    args = parser.parse_args()
    config = build_config.load(args.config)
    try:
        namespace.reexec_inside()
    except namespace.NamespaceUnavailable as error:
        print(f"skipped: {error}")
        sys.exit(SKIPPED)
    workdir = os.path.join(config.work_root, args.run)
    status = 0
    hosts = config.hosts + list(extra_hosts)
    with Sandbox(workdir, hosts, x11_tool=config.x11_tool, **sandbox_options) as sb, \
            contextlib.ExitStack() as cleanup:
        try:
            if context is None:
                run(sb, config, args.case)
            else:
                run(context(sb, config, args, cleanup))
            print(f"passed: {args.run}")
        except Skip as reason:
            status = SKIPPED
            print(f"skipped: {args.run}: {reason}")
        except Exception as error:  # noqa: BLE001 - every failure is reported the same way
            status = 1
            if isinstance(error, (CheckFailed, TimeoutError)):
                print(f"FAILED: {args.run}: {error}")
            else:
                traceback.print_exc(file=sys.stdout)
            _print_logs(sb)
            print(f"(the run's files are in {workdir})")
    sys.stdout.flush()
    sys.exit(status)
