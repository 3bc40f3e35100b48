"""Private network and mount namespaces for a test run.

`reexec_inside()` starts the current Python program again inside fresh
network, mount and PID namespaces (as root, through util-linux `unshare`).
When the program ends, every process it started inside ends with it: the
kernel kills the whole PID namespace once its first process exits.

The other functions prepare the namespace once inside: private mounts, a
loopback device, a default route that leads nowhere, bind mounts.
"""

import os
import shutil
import subprocess
import sys

_INSIDE_MARK = "MOVEK_SANDBOX_NAMESPACE"

# Address of the fake uplink; TEST-NET-1, never routed anywhere.
UPLINK_ADDRESS = "192.0.2.1/24"
UPLINK_GATEWAY = "192.0.2.254"


class NamespaceUnavailable(RuntimeError):
    """The machine cannot give this process its own namespaces."""


def can_create() -> bool:
    return os.geteuid() == 0 and shutil.which("unshare") is not None


_entered = False


def is_inside() -> bool:
    """This process is the first one of namespaces made by `reexec_inside`."""
    return _entered or (os.environ.get(_INSIDE_MARK) == "1" and os.getpid() == 1)


def entered() -> bool:
    return _entered


def reexec_inside(argv=None) -> None:
    """Return at once when already inside; otherwise replace this process by
    `unshare ... python3 <argv>` and never return."""
    global _entered
    if is_inside():
        # Children must not believe they are a fresh namespace's first process.
        os.environ.pop(_INSIDE_MARK, None)
        _entered = True
        return
    if not can_create():
        raise NamespaceUnavailable("namespaces need root and util-linux unshare")
    argv = list(sys.argv if argv is None else argv)
    env = dict(os.environ, **{_INSIDE_MARK: "1"})
    command = ["unshare", "--net", "--mount", "--pid", "--fork", "--mount-proc",
               "--kill-child", "--propagation", "private", "--",
               sys.executable, *argv]
    sys.stdout.flush()
    sys.stderr.flush()
    os.execvpe(command[0], command, env)


def _run(*args: str) -> None:
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL)


def make_mounts_private() -> None:
    _run("mount", "--make-rprivate", "/")


def bring_up_network() -> None:
    """Loopback up, and a veth pair with a default route through it, so that
    network-availability checks see a network. Nothing answers behind it."""
    _run("ip", "link", "set", "lo", "up")
    _run("ip", "link", "add", "mvup0", "type", "veth", "peer", "name", "mvup1")
    _run("ip", "addr", "add", UPLINK_ADDRESS, "dev", "mvup0")
    _run("ip", "link", "set", "mvup0", "up")
    _run("ip", "link", "set", "mvup1", "up")
    _run("ip", "route", "add", "default", "via", UPLINK_GATEWAY, "dev", "mvup0")


def bind(source: str, target: str) -> None:
    """Bind-mount `source` over `target` (a file or a directory)."""
    _run("mount", "--bind", source, target)


def mount_tmpfs(target: str, mode: str = "1777") -> None:
    _run("mount", "-t", "tmpfs", "-o", f"mode={mode}", "tmpfs", target)


def mount_private_tmp(keep: list[str]) -> None:
    """A fresh, empty /tmp. Folders of the old /tmp that hold any path in
    `keep` (a checkout or build tree under /tmp, say) stay visible at their
    own paths."""
    old_tmp = os.open("/tmp", os.O_PATH | os.O_DIRECTORY)
    try:
        mount_tmpfs("/tmp")
        tops = set()
        for path in keep:
            relative = os.path.relpath(os.path.realpath(path), "/tmp")
            if relative != "." and not relative.startswith(".."):
                tops.add(relative.split(os.sep)[0])
        for top in sorted(tops):
            target = os.path.join("/tmp", top)
            os.makedirs(target)
            # The descriptor still reaches the /tmp that the new mount covers;
            # mount must not canonicalise the path, which would name the new one.
            _run("mount", "--bind", "--no-canonicalize", f"/proc/{os.getpid()}/fd/{old_tmp}/{top}", target)
    finally:
        os.close(old_tmp)
