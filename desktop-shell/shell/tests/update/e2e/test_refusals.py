"""What the self-update refuses, through the shipped program: a download
folder that is a symbolic link or another user's, a download file swapped
for a link, and every page that is not the application's own (a
"movek-battle-x" window, the sibling host). The user's own folder left
writable by others by an earlier version is narrowed and used. Also a file
name with a lone surrogate, which must reach the command whole."""

import os
import shutil
import stat

from update_sandbox import main  # sets up the import path first
from harness.testing import check, check_equal  # noqa: E402

NOT_OWN = {"ok": False, "error": "update: not the application's own page"}


def run(ctx):
    sb = ctx.sb
    tmpdir = sb.path("update-tmp")
    elsewhere = sb.path("elsewhere")
    os.makedirs(tmpdir)
    os.makedirs(elsewhere, mode=0o700)
    folder = os.path.join(tmpdir, "movek-update")
    sibling = ctx.config.sibling_host
    shell = ctx.start_shell(ctx.page(f"refusals.html?sibling={sibling}"), "shell", {"TMPDIR": tmpdir})

    def begin_after(step, prepare):
        prepare()
        ctx.signal(step)
        return ctx.report("folder", step=step)["answer"]

    def refused(what):
        return {"ok": False, "error": f"the update folder {folder} {what}"}

    check_equal(begin_after("symlink", lambda: os.symlink(elsewhere, folder)),
                refused("is a symbolic link"), "a folder that is a symbolic link")
    check_equal(os.listdir(elsewhere), [], "files written through the link")
    os.unlink(folder)

    def other_user():
        os.mkdir(folder, 0o700)
        os.chown(folder, 65534, 65534)
    check_equal(begin_after("other-user", other_user), refused("belongs to another user"), "another user's folder")
    check_equal(os.listdir(folder), [], "files written in another user's folder")
    os.rmdir(folder)

    # An earlier version's folder (0777 less a umask of 002), with a file
    # that another member of the group left under the download's name.
    planted = os.path.join(elsewhere, "planted.deb")
    def earlier_version():
        os.mkdir(folder)
        os.chmod(folder, 0o775)
        with open(planted, "wb") as f:
            f.write(b"planted")
        os.link(planted, os.path.join(folder, "a.deb"))
    check_equal(begin_after("writable", earlier_version), {"ok": True, "value": os.path.join(folder, "a.deb")},
                "begin in the user's own folder left writable by an earlier version")
    check_equal(stat.S_IMODE(os.stat(folder).st_mode), 0o700, "mode of the narrowed folder")
    check_equal((os.stat(os.path.join(folder, "a.deb")).st_size, os.stat(planted).st_nlink), (0, 1),
                "the download's file (new and empty) and the planted file (no longer in the folder)")
    shutil.rmtree(folder)

    check_equal(begin_after("fresh", lambda: None), {"ok": True, "value": os.path.join(folder, "a.deb")},
                "begin in a fresh folder")
    check_equal(stat.S_IMODE(os.stat(folder).st_mode), 0o700, "mode of the created folder")

    # Another user's file swapped in place of the download is never appended to or started.
    target = os.path.join(elsewhere, "target.deb")
    with open(target, "wb") as f:
        f.write(b"xyz")
    os.unlink(os.path.join(folder, "a.deb"))
    os.symlink(target, os.path.join(folder, "a.deb"))
    ctx.signal("swapped")
    swapped = ctx.report("swapped")
    check_equal(swapped["chunk"], {"ok": False, "error": "Too many levels of symbolic links (os error 40)"},
                "a chunk into a file swapped for a link")
    check_equal(swapped["install"], {"ok": False, "error": "incomplete download"},
                "install of a file swapped for a link")
    with open(target, "rb") as f:
        check_equal(f.read(), b"xyz", "the link's target")

    surrogate = ctx.report("surrogate")["answer"]

    check_equal(ctx.report("opened")["answer"], {"ok": True, "value": None}, "opening movek-battle-x")
    battle = ctx.report("probe", **{"from": "battle"})
    for command in ("begin", "chunk", "install"):
        check_equal(battle[command], NOT_OWN, f"{command} from a movek-battle-x window")
    ctx.signal("leave")
    from_sibling = ctx.report("probe", **{"from": "sibling"})
    check_equal(from_sibling["begin"], NOT_OWN, "begin from the sibling host")
    for command in ("chunk", "install"):
        check_equal(from_sibling[command], NOT_OWN, f"{command} from the sibling host")
    check(shell.running(), "the program ended")
    shell.stop()

    # Last, as it depends on how page strings are read: the lone surrogate
    # reaches the command as U+FFFD, which the name cleaning drops.
    check_equal(surrogate, {"ok": True, "value": os.path.join(folder, "ab.AppImage")},
                "a file name with a lone surrogate")
    shutil.rmtree(elsewhere)


if __name__ == "__main__":
    main(run)
