"""An X display for the tests: Xvfb, and what a user does with windows.

There is no window manager, so closing a window sends the same request a
window manager would send (WM_DELETE_WINDOW); listing, closing and
screenshots go through the small X client `movek-e2e-x11`; clicks through
xdotool.
"""

import dataclasses
import json
import os
import select
import subprocess
import time


@dataclasses.dataclass(frozen=True)
class Screenshot:
    path: str
    width: int
    height: int
    colours: dict[str, int]  # the most common colours, "#rrggbb" -> pixels


@dataclasses.dataclass(frozen=True)
class XWindow:
    id: int
    title: str | None
    pid: int | None
    wm_class: str | None
    mapped: bool
    width: int
    height: int


class XDisplay:
    def __init__(self, x11_tool: str, log_path: str, size: str = "1920x1080x24"):
        self.x11_tool = x11_tool
        self._log_path = log_path
        self._size = size
        self._server: subprocess.Popen | None = None
        self.name: str | None = None

    def start(self, timeout: float = 15.0) -> "XDisplay":
        """Start Xvfb on the first free display number and wait until it
        accepts clients. Sets DISPLAY in this process's environment."""
        read_end, write_end = os.pipe()
        with open(self._log_path, "ab") as log:
            self._server = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self._size,
                 "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,), stdout=log, stderr=log, stdin=subprocess.DEVNULL)
        os.close(write_end)
        number = _read_line(read_end, timeout)
        os.close(read_end)
        if not number:
            raise RuntimeError(f"Xvfb did not start; see {self._log_path}")
        self.name = f":{number}"
        os.environ["DISPLAY"] = self.name
        return self

    def stop(self) -> None:
        if self._server and self._server.poll() is None:
            self._server.terminate()
            try:
                self._server.wait(5)
            except subprocess.TimeoutExpired:
                self._server.kill()

    # --- windows -----------------------------------------------------------------
    def windows(self) -> list[XWindow]:
        out = subprocess.run([self.x11_tool, "list"], check=True, capture_output=True,
                             text=True, env=self._env()).stdout
        return [XWindow(w["id"], w["title"], w["pid"], w["class"], w["mapped"],
                        w["width"], w["height"]) for w in json.loads(out)]

    def wait_window(self, match, timeout: float = 30.0, poll: float = 0.1) -> XWindow:
        """The first mapped top-level window for which `match` is true."""
        deadline = time.monotonic() + timeout
        while True:
            found = [w for w in self.windows() if w.mapped and match(w)]
            if found:
                return found[0]
            if time.monotonic() > deadline:
                seen = [(w.id, w.title, w.pid, w.mapped) for w in self.windows()]
                raise TimeoutError(f"no matching window within {timeout:g} s; windows: {seen}")
            time.sleep(poll)

    def close(self, window: XWindow) -> None:
        """Ask the window to close, as its close button would."""
        subprocess.run([self.x11_tool, "close", str(window.id)], check=True, env=self._env())

    def click(self, window: XWindow, x: int, y: int) -> None:
        """Move the pointer to (x, y) inside the window and press the left
        button, through the X test extension (xdotool)."""
        subprocess.run(["xdotool", "mousemove", "--window", str(window.id), str(x), str(y),
                        "click", "1"], check=True, env=self._env())

    def screenshot(self, path: str, window: XWindow | None = None) -> Screenshot:
        """Save the window (or the whole screen) as PNG at `path`."""
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        target = "root" if window is None else str(window.id)
        out = subprocess.run([self.x11_tool, "shot", target, path], check=True,
                             capture_output=True, text=True, env=self._env()).stdout
        summary = json.loads(out)
        return Screenshot(path, summary["width"], summary["height"], summary["colours"])

    def wait_screenshot(self, path: str, window: XWindow | None, match,
                        timeout: float = 20.0) -> Screenshot:
        """Take screenshots until `match` holds for one (the page may paint a
        moment after it has loaded); TimeoutError with the last one."""
        deadline = time.monotonic() + timeout
        while True:
            shot = self.screenshot(path, window)
            if match(shot):
                return shot
            if time.monotonic() > deadline:
                raise TimeoutError(f"the screen never showed what was expected: {shot}")
            time.sleep(0.2)

    def _env(self) -> dict:
        return dict(os.environ, DISPLAY=self.name or os.environ.get("DISPLAY", ""))


def _read_line(fd: int, timeout: float) -> str:
    data = b""
    deadline = time.monotonic() + timeout
    while not data.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            break
        chunk = os.read(fd, 64)
        if not chunk:
            break
        data += chunk
    return data.decode().strip()
