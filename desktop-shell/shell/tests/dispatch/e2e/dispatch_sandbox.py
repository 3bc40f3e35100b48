"""The runner of the page-command tests in the end-to-end sandbox (see
shell/tests/e2e/harness/README.md). Like the harness's own runner, plus a
foreign host name with a certificate of its own test CA, HTTPS on a second
port, plain HTTP, and the test host program.

A script defines `run(ctx)` and ends with `main(run)`; it is started as

    python3 test_x.py --config e2e.ini --host movek-shell-test-host --run NAME

and exits 0 (passed), 1 (failed, with the logs' tails) or 77 (skipped).
"""

import dataclasses
import functools
import http.server
import os
import sys
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
sys.path.insert(0, os.path.join(HERE, "..", "..", "e2e"))

from harness import config as build_config  # noqa: E402
from harness import testing  # noqa: E402
from harness.sandbox import Sandbox  # noqa: E402
from harness.stub import StubServer  # noqa: E402
from harness.testing import CheckFailed  # noqa: E402
from host_plan import mismatches, parse_output, write_plan  # noqa: E402

FOREIGN_HOST = "shop.example"
OTHER_HTTPS_PORT = 8443
PAGES_DIR = os.path.join(HERE, "..", "pages")


class _QuietFiles(http.server.SimpleHTTPRequestHandler):
    def log_message(self, format, *args):  # noqa: A002
        pass


@dataclasses.dataclass
class Context:
    sb: Sandbox
    config: build_config.BuildConfig
    host: str          # the test host program
    stub: StubServer   # https on port 443 for every host name

    def run_host(self, steps, name="host", timeout=180):
        """Runs the test host on the steps; returns its Process and its lines."""
        plan = write_plan(steps, self.sb.path("etc"))
        process = self.sb.spawn([self.host, plan], name=name)
        status = process.wait(timeout)
        if status != 0:
            raise CheckFailed(f"the test host ended with status {status}")
        return process, parse_output(process.stdout())

    def check_steps(self, steps, **options):
        process, lines = self.run_host(steps, **options)
        problems = mismatches(steps, lines)
        if problems:
            raise CheckFailed(f"{len(problems)} unexpected answer(s):\n  " + "\n  ".join(problems))
        return process, lines


def _serve_plain_http(folder):
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 80), functools.partial(_QuietFiles, directory=folder))
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def _context(sb, config, args, cleanup):
    stub = sb.start_stub(PAGES_DIR)
    second = StubServer(sb.tls.server_cert, sb.tls.server_key, PAGES_DIR, port=OTHER_HTTPS_PORT).start()
    cleanup.callback(second.stop)
    plain = _serve_plain_http(PAGES_DIR)
    cleanup.callback(plain.shutdown)
    return Context(sb, config, args.host, stub)


def main(run):
    testing.main(run, extra_hosts=[FOREIGN_HOST], options=["host"], context=_context)
