"""An event that the panel makes reaches the panel's own listener, and not a
further window whose page went to a foreign site after its platform page
had listened: a document hears only through the listeners it registered
with the listen command, and those go with it."""

import os

from trust_sandbox import FOREIGN_HOST, main  # sets up the import path first
from harness.testing import check_equal  # noqa: E402

PROGRESS = {"received": 3, "total": 0, "percent": -1}


def run(ctx):
    tmpdir = ctx.sb.path("update-tmp")
    os.makedirs(tmpdir)
    ctx.start_shell(ctx.page(f"events.html?foreign={FOREIGN_HOST}"),
                    env={"TMPDIR": tmpdir, "MOVEK_SHARED_SIGNIN": "0"})
    check_equal(ctx.report("opened", timeout=90)["answer"], {"ok": True, "value": None}, "the further window opened")
    check_equal(ctx.report("further-listening")["listened"], {"ok": True}, "the further window's platform page listens")
    listener = ctx.report("listener-ready")
    check_equal(listener["listened"],
                {"ok": False, "error": "Command plugin:event|listen not allowed by ACL"},
                "the foreign page's listen")
    ctx.stub.signal("emit")
    check_equal(ctx.report("panel-heard")["heard"], [PROGRESS], "the panel's own listener")
    ctx.stub.signal("emitted")
    check_equal(ctx.report("listener-heard")["heard"], [], "what the foreign page heard")


if __name__ == "__main__":
    main(run)
