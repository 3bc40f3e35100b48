"""Floods of page commands from the flood page (pages/flood.html) in the
test host's window "main" on the panel's host: one order makes the page
start every call at once; the
driver samples the shell's thread count from /proc while the calls are in
flight and returns what the page saw when the last answer came. The
flood test and the flood benchmark both use it."""

import dataclasses
import threading
import time

from signin_run import CheckFailed, check_equal, json_reply
from host_plan import Step, write_plan  # noqa: E402 - found through signin_run's paths

ORDER_PATH = "/__flood"
PAGE_PATH = "/app/kavels"


def thread_count(pid: int) -> int | None:
    """The process's thread count, or None once it is gone."""
    try:
        with open(f"/proc/{pid}/status", encoding="ascii") as f:
            for line in f:
                if line.startswith("Threads:"):
                    return int(line.split()[1])
    except (OSError, ValueError):
        pass
    return None


class ThreadSampler:
    """Samples a process's thread count every few milliseconds in the
    background; `peak` is the most seen."""

    def __init__(self, pid: int, interval: float = 0.005):
        self.pid, self.interval = pid, interval
        self.peak = 0
        self.samples = 0
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._run, daemon=True)

    def _run(self) -> None:
        while not self._stop.is_set():
            count = thread_count(self.pid)
            if count is not None:
                self.peak = max(self.peak, count)
                self.samples += 1
            time.sleep(self.interval)

    def __enter__(self):
        self._thread.start()
        return self

    def __exit__(self, *exc):
        self._stop.set()
        self._thread.join()


@dataclasses.dataclass
class FloodResult:
    answered: int
    outcomes: dict  # "ok <JSON value>" or "error <text>" -> count
    seconds: float  # from the first call to the last answer, as the page measured it
    threads_before: int
    threads_peak: int
    alive: bool


class FloodHost:
    """The test host with the flood page open in its window "main"; the
    page takes orders until `finish`."""

    def __init__(self, ctx, name: str = "host", timeout: float = 60.0):
        self.ctx = ctx
        ctx.page(PAGE_PATH, "flood.html")
        ctx.answer(ORDER_PATH, json_reply({}))
        ctx.answer("/api/auth/logout", None)
        seen = len(ctx.reports())
        # The plan's one step waits (up to an hour) for the page's sign that it is done.
        step = Step("main", f"https://{ctx.config.platform_host}{PAGE_PATH}?view=flood", timeout_ms=3_600_000)
        step.page_global("__floodFinished")
        plan = write_plan([step], ctx.sb.path("etc"))
        self.process = ctx.sb.spawn([ctx.paths["test_host"], plan], name=name)
        ctx.wait_report(lambda r: r.get("event") == "load", timeout, after=seen)

    def finish(self, timeout: float = 60.0) -> None:
        """Ends the page's plan; the host must then exit with status 0."""
        self.ctx.answer(ORDER_PATH, json_reply({"id": "finish", "finish": True}))
        check_equal(self.process.wait(timeout), 0, "the test host's exit status")


def run_flood(ctx, shell, ident: str, command: str, count: int, args: dict | None = None,
              timeout: float = 300.0) -> FloodResult:
    """Has the flood page in `shell`'s window start `count` calls of
    `command` at once and waits for its report of the last answer."""
    seen = len(ctx.reports())
    before = thread_count(shell.pid) or 0
    with ThreadSampler(shell.pid) as sampler:
        ctx.answer(ORDER_PATH, json_reply({"id": ident, "command": command, "count": count, "args": args or {}}))
        deadline = time.monotonic() + timeout
        report = None
        while report is None:
            for item in ctx.reports()[seen:]:
                if item.get("event") == "flood" and item.get("id") == ident:
                    report = item
            if report is None:
                if not shell.running():
                    return FloodResult(0, {}, 0.0, before, sampler.peak, False)
                if time.monotonic() > deadline:
                    raise CheckFailed(f"flood {ident}: no report of its last answer within {timeout:g} s")
                time.sleep(0.05)
    ctx.answer(ORDER_PATH, json_reply({}))
    return FloodResult(report["answered"], report["outcomes"], report["ms"] / 1000.0, before,
                       max(sampler.peak, before), shell.running())
