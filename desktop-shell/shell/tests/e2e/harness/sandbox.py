"""A sealed place to run the shell as a user would, with no internet.

Inside its own network, mount and PID namespaces the sandbox gives:
- /etc/hosts mapping the given host names to 127.0.0.1, and a resolver that
  answers nothing else (no look-up ever leaves the machine);
- a default route through a veth pair, so the network reads as available;
- a test CA, made now, added to the system trust store (/etc/ssl/certs is
  bind-mounted: the bundle file and, unless ca_in_folder=False, a hashed
  link), and a server certificate for every host name;
- a private /tmp (the host's /tmp is hidden inside, except the folders that
  hold the sandbox's own folder and the harness), HOME and XDG folders, so
  parallel runs share nothing;
- a D-Bus session bus of its own (no service is activated behind the
  tests' back), Xvfb on a free display, optionally a sound server with a
  silent microphone, and optionally the HTTPS stub.

Python use (the test re-executes itself inside the namespaces first):

    from harness import namespace, sandbox
    namespace.reexec_inside()
    with sandbox.Sandbox(workdir, hosts, x11_tool=tool) as sb:
        stub = sb.start_stub(pages_dir)
        shell = sb.spawn([program, address], name="shell", env={"LANG": "C.UTF-8"})
        window = sb.display.wait_window(lambda w: w.pid == shell.pid)

Command-line use (runs one command inside, returns its exit status):

    python3 sandbox.py --workdir DIR --host app.example --host other.example \
        [--no-display] [--no-bus] [--audio] [--pages DIR [--route PATH=FILE]...] -- cmd args...

The command sees MOVEK_TEST_CA_CERT, MOVEK_TEST_SERVER_CERT,
MOVEK_TEST_SERVER_KEY (PEM files; the certificate holds every host name),
MOVEK_TEST_STRANGER_CERT and _KEY (the same names from an untrusted CA),
MOVEK_SANDBOX_WORKDIR, and with --pages MOVEK_STUB_LOG (JSON lines of the
requests and reports the stub saw).
"""

import argparse
import os
import shutil
import subprocess
import sys
import time

# Run as a program, the package is found beside this file.
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from harness import namespace, proctree, testca  # noqa: E402
from harness.stub import StubServer  # noqa: E402
from harness.xsession import XDisplay  # noqa: E402

# The project's test CA maker, shared with the sign-in library's tests.
DEFAULT_CA_MAKER = os.path.normpath(os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..",
    "shared-signin", "tests", "support", "https-stub", "make-test-ca.sh"))

# Wraps a command so that it runs against a private, unlocked gnome-keyring
# (its own session bus and HOME): see `with_secret_service`.
SECRET_SERVICE_RUNNER = os.path.normpath(os.path.join(
    os.path.dirname(DEFAULT_CA_MAKER), "..", "with-secret-service.sh"))

# The tests' private session-bus configuration, shared with the keyring runner.
BUS_CONFIG_TEMPLATE = os.path.join(os.path.dirname(SECRET_SERVICE_RUNNER), "session-bus.conf.in")


class Process:
    """A program started in the sandbox; its output goes to log files."""

    def __init__(self, popen: subprocess.Popen, stdout_path: str, stderr_path: str):
        self.popen = popen
        self.pid = popen.pid
        self.stdout_path = stdout_path
        self.stderr_path = stderr_path

    def wait(self, timeout: float) -> int:
        return self.popen.wait(timeout)

    def running(self) -> bool:
        return self.popen.poll() is None

    def stop(self) -> None:
        if self.running():
            self.popen.terminate()
            try:
                self.popen.wait(5)
            except subprocess.TimeoutExpired:
                self.popen.kill()
                self.popen.wait()

    def stdout(self) -> str:
        return _read_text(self.stdout_path)

    def stderr(self) -> str:
        return _read_text(self.stderr_path)


class Sandbox:
    def __init__(self, workdir: str, hosts: list[str], *, x11_tool: str | None = None,
                 display: bool = True, session_bus: bool = True, audio: bool = False,
                 ca_maker: str = DEFAULT_CA_MAKER, keep: tuple[str, ...] = (),
                 ca_in_folder: bool = True):
        self.workdir = os.path.abspath(workdir)
        if self.workdir == "/tmp":
            raise ValueError("the sandbox has a private /tmp: give it a folder of its own")
        self.hosts = list(hosts)
        self._want_display = display
        self._want_bus = session_bus
        self._want_audio = audio
        self._x11_tool = x11_tool
        self._ca_maker = ca_maker
        self._keep = tuple(keep)
        self._ca_in_folder = ca_in_folder
        self._processes: list[Process] = []
        self._stub: StubServer | None = None
        self.tls: testca.TlsFiles | None = None
        self.display: XDisplay | None = None

    runtime_dir = "/tmp/xdg-runtime"

    def path(self, *parts: str) -> str:
        return os.path.join(self.workdir, *parts)

    # --- life ------------------------------------------------------------------
    def __enter__(self) -> "Sandbox":
        return self.start()

    def __exit__(self, *exc) -> None:
        self.stop()

    def start(self) -> "Sandbox":
        if not namespace.entered():
            raise namespace.NamespaceUnavailable("call namespace.reexec_inside() first")
        namespace.make_mounts_private()
        namespace.bring_up_network()
        # The sandbox's folder, the harness and the programs under test stay
        # visible even when the checkout or the build tree lies under /tmp.
        namespace.mount_private_tmp([self.workdir, os.getcwd(), os.path.abspath(__file__),
                                     self._ca_maker, *self._keep])
        self._empty_workdir()
        for folder in ("etc", "logs", "home", "screenshots"):
            os.makedirs(self.path(folder))
        # Sockets live here; the private /tmp keeps their paths short.
        os.makedirs(self.runtime_dir, mode=0o700)
        self._seal_names()
        self._add_trust()
        self._private_environment()
        if self._want_bus:
            self._start_session_bus()
        if self._want_audio:
            self._start_sound_server()
        if self._want_display:
            if not self._x11_tool:
                raise ValueError("a display needs the X11 tool")
            self.display = XDisplay(self._x11_tool, self.path("logs", "xvfb.log")).start()
        return self

    def stop(self) -> None:
        for process in reversed(self._processes):
            process.stop()
        if self._stub:
            self._stub.stop()
        if self.display:
            self.display.stop()

    # --- what the tests use ----------------------------------------------------
    def start_stub(self, pages_dir: str, port: int = 443) -> StubServer:
        """Start the HTTPS stub for every host name of the sandbox."""
        self._stub = StubServer(self.tls.server_cert, self.tls.server_key, pages_dir, port=port,
                                log_path=self.path("logs", "stub.jsonl"))
        return self._stub.start()

    def spawn(self, argv: list[str], name: str, env: dict | None = None,
              unset: tuple[str, ...] = ()) -> Process:
        """Start `argv` with the sandbox's environment plus `env`, less the
        variables in `unset`. Output goes to logs/<name>.out and .err."""
        child_env = dict(os.environ)
        child_env.update(env or {})
        for key in unset:
            child_env.pop(key, None)
        out_path, err_path = self.path("logs", f"{name}.out"), self.path("logs", f"{name}.err")
        with open(out_path, "wb") as out, open(err_path, "wb") as err:
            popen = subprocess.Popen(argv, env=child_env, stdout=out, stderr=err,
                                     stdin=subprocess.DEVNULL, cwd=self.path("home"))
        process = Process(popen, out_path, err_path)
        self._processes.append(process)
        return process

    def reap_orphans(self) -> None:
        """Collect processes that ended after their parent did: inside the
        namespace they become this process's children. Processes that
        `spawn` started are left to their own `wait`."""
        own = {p.pid for p in self._processes}
        for pid in proctree.zombie_children(os.getpid()):
            if pid not in own:
                try:
                    os.waitpid(pid, os.WNOHANG)
                except ChildProcessError:
                    pass

    def wait_gone(self, pids: list[int], timeout: float = 20.0) -> bool:
        """Wait until none of `pids` runs any more; False on timeout."""
        deadline = time.monotonic() + timeout
        while any(proctree.alive(pid) for pid in pids):
            if time.monotonic() > deadline:
                return False
            self.reap_orphans()
            time.sleep(0.05)
        self.reap_orphans()
        return True

    @staticmethod
    def with_secret_service(argv: list[str]) -> list[str]:
        """`argv` wrapped to run with a real Secret Service (gnome-keyring on
        a session bus of its own, a fresh HOME); pass the result to `spawn`."""
        return ["bash", SECRET_SERVICE_RUNNER, *argv]

    def start_service(self, argv: list[str], name: str, env: dict | None = None) -> Process:
        """Start a background service (a keyring runner, say); it is stopped
        with the sandbox."""
        return self.spawn(argv, name, env)

    # --- set-up steps ----------------------------------------------------------
    _MARK = ".movek-sandbox"

    def _empty_workdir(self) -> None:
        """Remove an earlier run's folder; refuse any other non-empty folder."""
        if os.path.isdir(self.workdir) and os.listdir(self.workdir):
            if not os.path.exists(self.path(self._MARK)):
                raise ValueError(f"{self.workdir} is not empty and not a sandbox folder")
            shutil.rmtree(self.workdir)
        os.makedirs(self.workdir, exist_ok=True)
        open(self.path(self._MARK), "w").close()

    def _seal_names(self) -> None:
        hosts = self.path("etc", "hosts")
        with open(hosts, "w", encoding="utf-8") as f:
            f.write("127.0.0.1\tlocalhost\n::1\tlocalhost\n")
            for name in self.hosts:
                f.write(f"127.0.0.1\t{name}\n")
        namespace.bind(hosts, "/etc/hosts")
        # A resolver on loopback that does not exist: other names fail at once.
        resolv = self.path("etc", "resolv.conf")
        with open(resolv, "w", encoding="utf-8") as f:
            f.write("nameserver 127.0.0.1\noptions attempts:1 timeout:1\n")
        system_resolv = os.path.realpath("/etc/resolv.conf")
        if os.path.exists(system_resolv):
            namespace.bind(resolv, system_resolv)

    def _add_trust(self) -> None:
        self.tls = testca.make_test_ca(self.path("tls"), self.hosts, self._ca_maker)
        folder = testca.make_trust_folder(self.path("etc", "ssl-certs"), self.tls.ca_cert,
                                          hashed_link=self._ca_in_folder)
        namespace.bind(folder, testca.SYSTEM_CERT_DIR)

    def _private_environment(self) -> None:
        home = self.path("home")
        os.environ.update({
            "HOME": home,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "XDG_STATE_HOME": os.path.join(home, ".local", "state"),
            "XDG_RUNTIME_DIR": self.runtime_dir,
            "TMPDIR": "/tmp",
            "NO_AT_BRIDGE": "1",
            "GSETTINGS_BACKEND": "memory",
            "MOVEK_TEST_CA_CERT": self.tls.ca_cert,
            "MOVEK_TEST_SERVER_CERT": self.tls.server_cert,
            "MOVEK_TEST_SERVER_KEY": self.tls.server_key,
            "MOVEK_TEST_STRANGER_CERT": self.tls.stranger_cert,
            "MOVEK_TEST_STRANGER_KEY": self.tls.stranger_key,
            "MOVEK_SANDBOX_WORKDIR": self.workdir,
        })
        for key in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XAUTHORITY",
                    "SSL_CERT_FILE", "SSL_CERT_DIR", "CURL_CA_BUNDLE", "http_proxy",
                    "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"):
            os.environ.pop(key, None)

    def _start_session_bus(self) -> None:
        folder = os.path.join(self.runtime_dir, "bus")
        os.makedirs(folder)
        config = self.path("etc", "session-bus.conf")
        with open(BUS_CONFIG_TEMPLATE, encoding="utf-8") as f:
            template = f.read()
        with open(config, "w", encoding="utf-8") as f:
            f.write(template.replace("@BUS_FOLDER@", folder))
        read_end, write_end = os.pipe()
        with open(self.path("logs", "dbus.log"), "wb") as log:
            popen = subprocess.Popen(
                ["dbus-daemon", "--nofork", f"--config-file={config}",
                 f"--print-address={write_end}"],
                pass_fds=(write_end,), stdout=log, stderr=log, stdin=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end, "r") as pipe:
            address = pipe.readline().strip()
        if not address:
            raise RuntimeError("the session bus did not start; see logs/dbus.log")
        self._processes.append(Process(popen, self.path("logs", "dbus.log"),
                                       self.path("logs", "dbus.log")))
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address


    def _start_sound_server(self) -> None:
        """PulseAudio with a null microphone (it records silence) and a null
        speaker, so pages can open a capture device."""
        server = self.start_service(
            ["pulseaudio", "--daemonize=no", "-n", "--exit-idle-time=-1", "--use-pid-file=no",
             "--load=module-native-protocol-unix",
             "--load=module-null-source source_name=test-microphone",
             "--load=module-null-sink sink_name=test-speaker"], name="pulseaudio")
        socket = os.path.join(self.runtime_dir, "pulse", "native")
        deadline = time.monotonic() + 15
        while not os.path.exists(socket):
            if not server.running() or time.monotonic() > deadline:
                raise RuntimeError("the sound server did not start; see logs/pulseaudio.err")
            time.sleep(0.05)


def _read_text(path: str) -> str:
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read()
    except OSError:
        return ""


def main(argv: list[str]) -> int:
    parser = argparse.ArgumentParser(description="Run one command inside a fresh sandbox.")
    parser.add_argument("--workdir", required=True, help="the run's own folder (emptied first)")
    parser.add_argument("--host", action="append", default=[], help="a name mapped to 127.0.0.1")
    parser.add_argument("--config", help="take the host names from this e2e.ini")
    parser.add_argument("--x11-tool", help="the movek-e2e-x11 program (with a display)")
    parser.add_argument("--no-display", action="store_true")
    parser.add_argument("--no-bus", action="store_true")
    parser.add_argument("--audio", action="store_true", help="a sound server with a microphone")
    parser.add_argument("--pages", help="serve this folder with the HTTPS stub on port 443")
    parser.add_argument("--route", action="append", default=[], metavar="PATH=FILE")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args(argv)
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        parser.error("no command given")
    hosts, x11_tool = list(args.host), args.x11_tool
    if args.config:
        from harness.config import load
        config = load(args.config)
        hosts = config.hosts + hosts
        x11_tool = x11_tool or config.x11_tool
    if not hosts:
        parser.error("give --host or --config")
    namespace.reexec_inside([os.path.abspath(__file__), *argv])
    with Sandbox(args.workdir, hosts, x11_tool=x11_tool, display=not args.no_display,
                 session_bus=not args.no_bus, audio=args.audio) as sb:
        if args.pages:
            stub = sb.start_stub(args.pages)
            for item in args.route:
                path, _, page = item.partition("=")
                stub.route(path, page)
            os.environ["MOVEK_STUB_LOG"] = sb.path("logs", "stub.jsonl")
        return subprocess.run(command).returncode


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
