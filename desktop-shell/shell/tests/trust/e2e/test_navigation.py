"""A foreign page in the window "main" that holds the invoke key gets
nothing of the application's own commands, on either road, before and while
it sends the window back to the panel host, whose page loads slowly. A
document that replaced another never gets the answer meant for the one
before it."""

import os
import threading
import time

from trust_sandbox import FOREIGN_HOST, main  # sets up the import path first
from harness.testing import check, check_equal  # noqa: E402

SLOW_LOAD_SECONDS = 3.0


def keep_lock_held(path, stop):
    """A fresh device lock of another application, until `stop` is set."""
    with open(path, "w") as f:
        f.write("1\n")
    while not stop.wait(1.0):
        os.utime(path)


def run(ctx):
    tmpdir = ctx.sb.path("update-tmp")
    store = ctx.sb.path("signin-store")
    os.makedirs(tmpdir)
    os.makedirs(store, mode=0o700)
    stop = threading.Event()
    holder = threading.Thread(target=keep_lock_held, args=(os.path.join(store, "device.lock"), stop), daemon=True)
    holder.start()
    ctx.stub.slow("/after.html", SLOW_LOAD_SECONDS)
    try:
        ctx.start_shell(ctx.page(f"navigation.html?foreign={FOREIGN_HOST}"),
                        env={"TMPDIR": tmpdir, "MOVEK_SIGNIN_DIR": store})
        arrived = ctx.report("arrived", timeout=90)
        check_equal(arrived["ready"], {"ok": True, "value": None}, "the panel's own page after the slow load")

        calls = ctx.reports("foreign-call")
        phases = {c["phase"] for c in calls}
        check(phases == {"before", "during"}, f"the foreign page called before and during the load: {phases}")
        for c in calls:
            refusal = {"ok": False, "error": f"Command {c['command']} not allowed by ACL"}
            # A request that the page's own unloading cuts off fails there.
            cut_off = {"ok": False, "error": "TypeError: Load failed"}
            allowed = [refusal, cut_off] if c["phase"] == "during" and c["road"] == "scheme" else [refusal]
            check(c["answer"] in allowed,
                  f"{c['command']} by {c['road']} from the foreign page ({c['phase']}): {c['answer']}")
        check(not os.path.exists(os.path.join(tmpdir, "movek-update", "foreign.deb")), "the foreign page made a file")
        print(f"foreign calls answered during the slow load: {sum(c['phase'] == 'during' for c in calls)}")

        # The forget call waits on the held lock for 3 s; the next document
        # is there long before its answer.
        ctx.report("left", timeout=30)
        ctx.report("waiting", timeout=30)
        stale = ctx.report("stale", timeout=30)
        check_equal(stale["heard"], [], "answers that reached the document after the one that called")
    finally:
        stop.set()
        holder.join()


if __name__ == "__main__":
    main(run)
