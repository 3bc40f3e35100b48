"""The runner of the page-trust tests in the end-to-end sandbox (see
shell/tests/e2e/harness/README.md): the HTTPS stub on this folder's pages
for every host, a foreign host name besides the build's own, and the
shipped program started on one of the pages."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "e2e"))

from harness import testing  # noqa: E402
import shell_session  # noqa: E402

PAGES_DIR = os.path.join(HERE, "..", "pages")
FOREIGN_HOST = "shop.example"


def main(run):
    testing.main(run, extra_hosts=[FOREIGN_HOST], context=shell_session.page_context(PAGES_DIR))
