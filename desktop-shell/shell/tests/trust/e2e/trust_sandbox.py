"""The runner of the page-trust tests in the end-to-end sandbox (see
shell/tests/e2e/harness/README.md): the HTTPS stub on this folder's pages
for every host, a foreign host name besides the build's own, and the
shipped program started on one of the pages."""

import dataclasses
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "e2e"))

from harness import config as build_config  # noqa: E402
from harness import testing  # noqa: E402
from harness.sandbox import Process, Sandbox  # noqa: E402
from harness.stub import StubServer  # noqa: E402
import shell_session  # noqa: E402

PAGES_DIR = os.path.join(HERE, "..", "pages")
FOREIGN_HOST = "shop.example"


@dataclasses.dataclass
class Context:
    sb: Sandbox
    config: build_config.BuildConfig
    stub: StubServer

    def page(self, path: str, host: str | None = None) -> str:
        return f"https://{host or self.config.platform_host}/{path}"

    def start_shell(self, page: str, env: dict | None = None) -> Process:
        return shell_session.start(self.sb, [self.config.shell, page], "shell", {"LANG": "en_US.UTF-8"}, env)

    def report(self, event: str, timeout: float = 60.0, **match) -> dict:
        def wanted(report):
            return report.body.get("event") == event and all(report.body.get(k) == v for k, v in match.items())
        return self.stub.wait_report(wanted, timeout).body

    def reports(self, event: str) -> list[dict]:
        return [r.body for r in self.stub.reports() if r.body.get("event") == event]


def _context(sb, config, args, cleanup):
    return Context(sb, config, sb.start_stub(PAGES_DIR))


def main(run):
    testing.main(run, extra_hosts=[FOREIGN_HOST], context=_context)
