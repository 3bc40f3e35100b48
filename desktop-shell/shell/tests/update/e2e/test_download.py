"""The self-update from the application's own page through the shipped
program: answers without a download, chunks with white space and padding,
the progress events a page listener receives, the refusals of install, and
the start of a real installer, after which the program ends with status 0
about 900 ms later."""

import json
import os
import stat
import time

from update_sandbox import main  # sets up the import path first
from harness import proctree  # noqa: E402
from harness.testing import check, check_equal  # noqa: E402


def ok(value):
    return {"ok": True, "value": value}


def err(text):
    return {"ok": False, "error": text}


def progress(received, total, percent):
    return json.dumps({"received": received, "total": total, "percent": percent}, separators=(",", ":"))


def run(ctx):
    sb = ctx.sb
    tmpdir = sb.path("update-tmp")
    os.makedirs(tmpdir)
    folder = os.path.join(tmpdir, "movek-update")
    mark = sb.path("installer-ran")
    shell = ctx.start_shell(ctx.page("download.html"), "shell",
                            {"TMPDIR": tmpdir, "MOVEK_TEST_INSTALLER_MARK": mark})

    shorten = ctx.report("shorten")
    check_equal(shorten["path"], os.path.join(folder, "short.deb"), "path of the download to shorten")
    os.truncate(shorten["path"], 4)
    ctx.signal("shortened")

    results = ctx.report("before-install")["results"]
    length = results["programLength"]
    cut = length // 2 // 3 * 3
    expected = {
        "chunkWithoutDownload": err("no download in progress"),
        "badChunkWithoutDownload": err("bad base64"),
        "installWithoutDownload": err("no download in progress"),
        "beginNoTotal": ok(os.path.join(folder, "Setup2.AppImage")),
        "chunksNoTotal": [ok(3), ok(6), ok(7), ok(10), ok(10), ok(11)],
        "badChunk": err("bad base64"),
        "eventsNoTotal": [progress(n, 0, -1) for n in (3, 6, 7, 10, 10, 11)],
        "beginTen": ok(os.path.join(folder, "m.exe")),
        "chunkEight": ok(8),
        "installShort": err("size mismatch"),
        "beginFour": ok(os.path.join(folder, "b.msi")),
        "chunkBeyond": ok(8),
        "eventsWithTotal": [progress(8, 10, 80), progress(8, 4, 100)],
        "beginEmpty": ok(os.path.join(folder, "empty.deb")),
        "installEmpty": err("incomplete download"),
        "beginShortened": ok(os.path.join(folder, "short.deb")),
        "chunkShortened": ok(8),
        "installShortened": err("incomplete download"),
        "beginExe": ok(os.path.join(folder, "Setup.exe")),
        "chunkExe": ok(3),
        "installExe": err("Failed to start installer: Permission denied (os error 13)"),
        "programLength": length,
        "beginInstaller": ok(os.path.join(folder, "Kavels-Update.AppImage")),
        "chunksInstaller": [ok(cut), ok(length)],
        "eventsInstaller": [progress(cut, length, round(cut * 100 / length)), progress(length, length, 100)],
    }
    for key in expected:
        check_equal(results.get(key), expected[key], key)
    check_equal(stat.S_IMODE(os.stat(folder).st_mode), 0o700, "mode of the download folder")
    with open(os.path.join(folder, "Setup2.AppImage"), "rb") as f:
        check_equal(f.read(), b"ABCABCDABCA", "bytes of the download without a total")

    installed = ctx.report("installed")["answer"]
    check_equal(installed, ok(os.path.join(folder, "Kavels-Update.AppImage")), "the answer of install")
    deadline = time.monotonic() + 30
    while not os.path.exists(mark):
        check(time.monotonic() < deadline, "the installer did not run")
        time.sleep(0.01)
    ran_at = time.monotonic()
    # The installer is not waited for, but reaped once it ends.
    reaped = False
    while shell.running() and not reaped:
        reaped = not proctree.zombie_children(shell.pid) and not any(
            proctree.command_name(pid).startswith("Kavels-Update") for pid in proctree.descendants(shell.pid))
        time.sleep(0.02)
    check(reaped, "the installer was left a zombie until the program ended")
    status = shell.wait(30)
    ended_after = time.monotonic() - ran_at
    check_equal(status, 0, "exit status after the installer started")
    # The exit waits 900 ms from the start; the installer itself needs a moment to write its mark.
    check(ended_after > 0.6, f"the program ended {ended_after:.3f} s after the installer ran")
    installer = os.path.join(folder, "Kavels-Update.AppImage")
    check_equal(stat.S_IMODE(os.stat(installer).st_mode), 0o755, "mode of the installer")
    with open(mark, encoding="utf-8") as f:
        lines = f.read().splitlines()
    # The program's own standard input is /dev/null in the sandbox; the installer inherits it.
    check_equal(lines, ["ran", "args 0", "stdin /dev/null"], "what the installer recorded")
    with open(sb.path("logs", "shell.out"), encoding="utf-8", errors="replace") as f:
        out = f.read()
    with open(sb.path("logs", "shell.err"), encoding="utf-8", errors="replace") as f:
        err_text = f.read()
    check("installer output line" not in out and "installer error line" not in err_text,
          "the installer's output reached the program's streams")
    print(f"the program ended {ended_after:.3f} s after the installer ran")


if __name__ == "__main__":
    main(run)
