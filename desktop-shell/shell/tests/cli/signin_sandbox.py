"""What the command-line tests need inside a sandbox of the end-to-end
harness: a real keyring on the sandbox's session bus, the account-service
stub on 127.0.0.1:443 under the platform's name, a way to hold the device
lock from another process, and the record tool."""

import json
import os
import socket
import subprocess
import tempfile
import threading
import time

KEYRING_PASSWORD = "cli-test-keyring"


def _wait_for(condition, what: str, timeout: float = 15.0) -> None:
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise TimeoutError(f"{what} did not happen within {timeout:g} s")
        time.sleep(0.05)


def _secrets_on_bus() -> bool:
    reply = subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
         "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
         "string:org.freedesktop.secrets"], capture_output=True, text=True)
    return "boolean true" in reply.stdout


def mapped_files(pid: int) -> set[str]:
    """The files mapped into a running process (its program, libraries and
    loaded modules), from /proc/<pid>/maps."""
    files = set()
    with open(f"/proc/{pid}/maps", encoding="utf-8", errors="replace") as f:
        for line in f:
            fields = line.split(maxsplit=5)
            if len(fields) == 6 and fields[5].startswith("/"):
                files.add(fields[5].rstrip("\n").removesuffix(" (deleted)"))
    return files


class SilentBus:
    """A socket at a session-bus address that takes connections and never
    says a word: a secret store that does not answer."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="silent-bus.", dir="/tmp")
        self.socket_path = os.path.join(self.folder, "bus")
        self.address = "unix:path=" + self.socket_path
        self.listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.listener.bind(self.socket_path)
        self.listener.listen(8)
        self.connected = threading.Event()
        self.connections = []
        threading.Thread(target=self._accept, daemon=True).start()

    def _accept(self) -> None:
        while True:
            try:
                connection, _ = self.listener.accept()
            except OSError:
                return
            self.connections.append(connection)
            self.connected.set()

    def wait_for_a_client(self, timeout: float = 15.0) -> None:
        if not self.connected.wait(timeout):
            raise TimeoutError(f"nothing connected to the silent bus within {timeout:g} s")

    def stop(self) -> None:
        try:
            self.listener.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        self.listener.close()
        for connection in self.connections:
            connection.close()


class Keyring:
    """gnome-keyring-daemon with an unlocked, default "login" collection."""

    def __init__(self, sb):
        log = open(sb.path("logs", "keyring.log"), "wb")
        self.daemon = subprocess.Popen(["gnome-keyring-daemon", "--foreground", "--login"],
                                       stdin=subprocess.PIPE, stdout=log, stderr=log)
        self.daemon.stdin.write(KEYRING_PASSWORD.encode())
        self.daemon.stdin.close()
        control = os.path.join(os.environ["XDG_RUNTIME_DIR"], "keyring", "control")
        _wait_for(lambda: os.path.exists(control), "the keyring's control socket")
        started = subprocess.run(["gnome-keyring-daemon", "--start", "--components=secrets"],
                                 capture_output=True, text=True, check=True)
        for line in started.stdout.splitlines():
            name, _, value = line.partition("=")
            if name == "GNOME_KEYRING_CONTROL":
                os.environ[name] = value
        _wait_for(_secrets_on_bus, "org.freedesktop.secrets on the session bus")

    def stop(self) -> None:
        self.daemon.terminate()
        self.daemon.wait(10)


class AccountService:
    """The HTTPS stub on 127.0.0.1:443; the sandbox's names and trust store
    make it https://<platform host> for every program inside."""

    def __init__(self, sb, stub_script: str):
        self.script_path = sb.path("etc", "account-service.json")
        self.log_path = sb.path("logs", "account-service.jsonl")
        self.answer({"default": {"status": 204}})
        self.process = subprocess.Popen(
            ["python3", stub_script, "--cert", sb.tls.server_cert, "--key", sb.tls.server_key,
             "--script", self.script_path, "--log", self.log_path, "--port", "443"],
            stdout=subprocess.PIPE, stderr=open(sb.path("logs", "account-service.err"), "wb"),
            text=True)
        first = self.process.stdout.readline().strip()
        if first != "port 443":
            raise RuntimeError(f"the account-service stub did not start: {first!r}")

    def answer(self, script: dict) -> None:
        with open(self.script_path + ".next", "w", encoding="utf-8") as f:
            json.dump(script, f)
        os.replace(self.script_path + ".next", self.script_path)

    def requests(self) -> list[dict]:
        try:
            with open(self.log_path, encoding="utf-8") as f:
                # The stub may be writing a line right now: only whole lines count.
                return [json.loads(line) for line in f if line.endswith("\n") and line.strip()]
        except FileNotFoundError:
            return []

    def stop(self) -> None:
        self.process.terminate()
        self.process.wait(10)


class LockHolder:
    """Another process holding the device lock until `release`."""

    def __init__(self, program: str, store_dir: str):
        self.process = subprocess.Popen([program, store_dir], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True)
        if self.process.stdout.readline().strip() != "held":
            raise RuntimeError("hold_device_lock did not take the lock")

    def release(self) -> None:
        self.process.stdin.close()
        self.process.wait(10)


class RecordTool:
    def __init__(self, program: str):
        self.program = program

    def _run(self, *args: str) -> str:
        return subprocess.run([self.program, *args], capture_output=True, text=True,
                              check=True, timeout=30).stdout.strip()

    def put(self, user_id: str, refresh_token: str) -> None:
        self._run("put", user_id, refresh_token)

    def show(self) -> str:
        return self._run("show")

    def stamp(self) -> int:
        return int(self._run("stamp"))

    def store_dir(self) -> str:
        return self._run("store-dir")
