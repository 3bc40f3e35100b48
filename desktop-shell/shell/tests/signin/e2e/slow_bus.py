"""A slow way to the session bus: a socket that passes a client's D-Bus
traffic on to the real bus, holding back each chunk that the client sends
after its authentication by a fixed delay (chunks keep their order; the
bus's answers come back at once). A client given this address meets a
Secret Service, and a bus, that answer every call slowly.

    bus = SlowBus(folder, delay=0.4)      # in a thread of the test process
    env = {"DBUS_SESSION_BUS_ADDRESS": bus.address}
    ...
    bus.stop()
"""

import os
import selectors
import socket
import threading
import time

AUTH_DONE = b"BEGIN\r\n"


def _bus_path(address: str) -> str:
    """The socket path of a "unix:path=..." bus address."""
    for part in address.split(";")[0].partition(":")[2].split(","):
        key, _, value = part.partition("=")
        if key == "path":
            return value
    raise ValueError(f"not a unix:path bus address: {address!r}")


class _Pipe:
    """One client's connection and its connection to the real bus."""

    def __init__(self, client: socket.socket, bus_path: str, delay: float):
        self.client = client
        self.bus = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.bus.connect(bus_path)
        self.delay = delay
        self.authenticated = False
        self.seen = b""
        self.held: list[tuple[float, bytes]] = []  # (due, bytes) from the client
        self.lock = threading.Lock()
        self.closed = False
        self.chunks = 0  # chunks held back so far

    def from_client(self, data: bytes) -> None:
        if not self.authenticated:
            self.seen += data
            end = self.seen.find(AUTH_DONE)
            if end < 0:
                self.bus.sendall(data)
                return
            self.authenticated = True
            cut = len(data) - (len(self.seen) - end - len(AUTH_DONE))
            self.bus.sendall(data[:cut])
            data = data[cut:]
            if not data:
                return
        with self.lock:
            self.held.append((time.monotonic() + self.delay, data))
            self.chunks += 1

    def send_due(self) -> float | None:
        """Sends what is due; the time until the next chunk is, or None."""
        with self.lock:
            now = time.monotonic()
            while self.held and self.held[0][0] <= now:
                self.bus.sendall(self.held.pop(0)[1])
            return self.held[0][0] - now if self.held else None

    def close(self) -> None:
        self.closed = True
        for end in (self.client, self.bus):
            try:
                end.close()
            except OSError:
                pass


class SlowBus:
    def __init__(self, folder: str, delay: float, real_address: str | None = None):
        self.delay = delay
        self._bus_path = _bus_path(real_address or os.environ["DBUS_SESSION_BUS_ADDRESS"])
        os.makedirs(folder, mode=0o700, exist_ok=True)
        path = os.path.join(folder, "slow-bus")
        self.address = f"unix:path={path}"
        self._listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self._listener.bind(path)
        self._listener.listen(16)
        self._selector = selectors.DefaultSelector()
        self._selector.register(self._listener, selectors.EVENT_READ, None)
        self._pipes: list[_Pipe] = []
        self._stopping = False
        self._thread = threading.Thread(target=self._serve, daemon=True)
        self._thread.start()

    def _serve(self) -> None:
        while not self._stopping:
            waits = [w for w in (p.send_due() for p in self._pipes if not p.closed) if w is not None]
            for key, _ in self._selector.select(timeout=min(waits + [0.05])):
                if key.data is None:
                    client, _ = self._listener.accept()
                    pipe = _Pipe(client, self._bus_path, self.delay)
                    self._pipes.append(pipe)
                    self._selector.register(client, selectors.EVENT_READ, (pipe, True))
                    self._selector.register(pipe.bus, selectors.EVENT_READ, (pipe, False))
                    continue
                pipe, from_client = key.data
                try:
                    data = key.fileobj.recv(65536)
                    if data and from_client:
                        pipe.from_client(data)
                    elif data:
                        pipe.client.sendall(data)
                except OSError:
                    data = b""
                if not data:
                    for end in (pipe.client, pipe.bus):
                        try:
                            self._selector.unregister(end)
                        except (KeyError, ValueError):
                            pass
                    pipe.close()

    @property
    def chunks(self) -> int:
        """How many chunks of the clients' traffic were held back so far."""
        return sum(p.chunks for p in self._pipes)

    def stop(self) -> None:
        self._stopping = True
        self._thread.join(5)
        for pipe in self._pipes:
            pipe.close()
        self._listener.close()
