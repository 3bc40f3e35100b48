"""Plans for the test host (movek-shell-test-host) and the checks of what
it printed. A step opens or revisits a window and runs calls in its page;
each call is paired with what the page must get:

    ("plugin:app|version", {}, ok("1.0.0"))
    ("movek_app_ready", {}, err("ready: not the application's own page"))
"""

import json
import os
import subprocess
import tempfile


def ok(value):
    return {"ok": True, "value": value}


def err(text):
    return {"ok": False, "error": text}


PENDING = {"pending": True}
NO_API = {"noApi": True}


def refused(command):
    return err(f"Command {command} not allowed by ACL")


class Step:
    def __init__(self, label, url=None, timeout_ms=3000):
        self.label, self.url, self.timeout_ms = label, url, timeout_ms
        self.calls, self.expected = [], []

    def call(self, command, args=None, expect=None, bytes_=None, as_text=False):
        """as_text: the arguments go to the page as JSON text, which the page
        reads (for strings with lone surrogates, which the host's own JSON
        reader refuses, and for deep nesting)."""
        entry = {"command": command}
        if bytes_ is not None:
            entry["bytes"] = list(bytes_)
        elif as_text:
            entry["argsJson"] = json.dumps({} if args is None else args)
        else:
            entry["args"] = {} if args is None else args
        self.calls.append(entry)
        self.expected.append(expect)
        return self

    def listen(self, event):
        self.calls.append({"listen": event})
        self.expected.append(ok(None))
        return self

    def received(self, event, payloads):
        self.calls.append({"received": event, "count": len(payloads)})
        self.expected.append({"events": payloads})
        return self

    def page_global(self, name):
        """The page global's value, once the page has set it (checked by the test)."""
        self.calls.append({"global": name})
        self.expected.append(None)
        return self

    def plan(self):
        step = {"label": self.label, "calls": self.calls, "timeout_ms": self.timeout_ms}
        if self.url is not None:
            step["url"] = self.url
        return step


def write_plan(steps, folder):
    fd, path = tempfile.mkstemp(suffix=".json", prefix="plan-", dir=folder)
    with os.fdopen(fd, "w", encoding="utf-8") as f:
        json.dump({"steps": [s.plan() for s in steps]}, f)
    return path


def parse_output(text):
    return [json.loads(line) for line in text.splitlines() if line.startswith("{")]


def _short(value, limit=300):
    text = value if isinstance(value, str) else repr(value)
    return text if len(text) <= limit else f"{text[:limit]}... ({len(text)} characters)"


def mismatches(steps, lines):
    """Every difference between what the steps expect and what the host printed."""
    problems = []
    by_step = {line["step"]: line for line in lines}
    for index, step in enumerate(steps):
        line = by_step.get(index)
        where = f"step {index} ({step.label} on {step.url or 'the same page'})"
        if line is None:
            problems.append(f"{where}: no result")
            continue
        if "load_failure" in line:
            problems.append(f"{where}: {line['load_failure']}")
            continue
        results = line.get("results")
        if not isinstance(results, list) or len(results) != len(step.calls):
            problems.append(f"{where}: unexpected results {results!r}")
            continue
        for call, expected, actual in zip(step.calls, step.expected, results):
            if expected is not None and actual != expected:
                name = call.get("command") or call.get("listen") or call.get("received") or call.get("global")
                args = call.get("args", call.get("argsJson", ""))
                problems.append(f"{where}: {name} {_short(args)}: expected {_short(expected)}, got {_short(actual)}")
    return problems


def run_locally(host, steps, timeout=90):
    """Runs the host here (a display must be set) and returns the problems."""
    with tempfile.TemporaryDirectory() as folder:
        plan = write_plan(steps, folder)
        done = subprocess.run([host, plan], capture_output=True, text=True, timeout=timeout)
    if done.returncode != 0:
        return [f"the test host ended with status {done.returncode}: {done.stderr[-2000:]}"]
    return mismatches(steps, parse_output(done.stdout))
