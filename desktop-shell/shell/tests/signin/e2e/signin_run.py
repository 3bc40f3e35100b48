"""What the sign-in tests need inside a sandbox of the end-to-end harness:
a real gnome-keyring on the sandbox's session bus (the record's peer is
`secret-tool`, as another of the makers' applications would be), the
account-service stub on 127.0.0.1:443 under the platform's name, which also
serves the test pages and takes their reports, and the store directory that
every process of the run shares.

A test script defines `run(ctx)` and ends with `main(run)`; it is started as

    python3 test_x.py --config e2e.ini --signin-config signin.ini --run NAME [--case C]
"""

import configparser
import json
import os
import re
import subprocess
import sys
import time
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
SHELL_TESTS = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(SHELL_TESTS, "e2e"))
sys.path.insert(0, os.path.join(SHELL_TESTS, "cli"))
sys.path.insert(0, os.path.join(SHELL_TESTS, "dispatch"))

from harness import testing  # noqa: E402
from harness.testing import CheckFailed, check, check_equal  # noqa: E402,F401
from signin_sandbox import AccountService, Keyring, LockHolder  # noqa: E402

PAGES_DIR = os.path.join(HERE, "..", "pages")
# The sandbox's /tmp is its own, so every run has its own store.
STORE_DIR = "/tmp/movek-signin-store"
LOG_PREFIX = "[movek-signin] "
REPORT_PATH = "/__report"
NEXT_PATH = "/__next"


def service_name(registered_domain: str) -> str:
    return ".".join(reversed(registered_domain.split("."))) + ".desktop.signin"


def json_reply(value, status=200, **extra):
    return {"status": status, "body": json.dumps(value), "headers": {"Content-Type": "application/json"},
            **extra}


def signin_lines(stderr: str) -> list[str]:
    return [line[len(LOG_PREFIX):] for line in stderr.splitlines() if line.startswith(LOG_PREFIX)]


class Context:
    def __init__(self, sb, config, args, cleanup):
        ini = configparser.ConfigParser(interpolation=None)
        ini.read(args.signin_config, encoding="utf-8")
        self.paths = dict(ini["paths"])
        self.sb, self.config, self.case = sb, config, args.case
        os.environ["MOVEK_SIGNIN_DIR"] = STORE_DIR
        self.keyring = Keyring(sb)
        cleanup.callback(self.keyring.stop)
        self.service = AccountService(sb, self.paths["stub_script"])
        cleanup.callback(self.service.stop)
        self.service_name = service_name(config.registered_domain)
        self.routes = {}
        self.page(REPORT_PATH, None)
        self.answer(NEXT_PATH, json_reply({}))
        with open(os.path.join(SHELL_TESTS, "e2e", "harness", "page_helpers.js"), encoding="utf-8") as f:
            self.answer("/__harness/page_helpers.js",
                        {"status": 200, "body": f.read(),
                         "headers": {"Content-Type": "text/javascript; charset=utf-8"}})

    # --- the account service and the pages ---------------------------------------
    def answer(self, path: str, reply: dict | None) -> None:
        """Answer `path` (any query) with `reply` from now on; None: 204."""
        self.routes[path] = reply or {"status": 204}
        self.service.answer({"routes": self.routes, "default": {"status": 404, "body": ""}})

    def page(self, path: str, name: str | None) -> None:
        """Serve the page file `name` for `path`."""
        if name is None:
            return self.answer(path, None)
        with open(os.path.join(PAGES_DIR, name), encoding="utf-8") as f:
            body = f.read()
        self.answer(path, {"status": 200, "body": body,
                           "headers": {"Content-Type": "text/html; charset=utf-8",
                                       "Cache-Control": "no-store"}})

    def api_requests(self) -> list[dict]:
        return [r for r in self.service.requests() if r["method"] == "POST" and r["path"].startswith("/api/")]

    def reports(self) -> list[dict]:
        return [json.loads(r["body"]) for r in self.service.requests() if r["path"] == REPORT_PATH]

    def wait_report(self, match, timeout: float = 30.0, after: int = 0) -> dict:
        """The first report (from the `after`-th on) that matches."""
        deadline = time.monotonic() + timeout
        while True:
            for report in self.reports()[after:]:
                if match(report):
                    return report
            if time.monotonic() > deadline:
                raise TimeoutError(f"no matching report within {timeout:g} s; seen: {self.reports()}")
            time.sleep(0.05)

    def ask_page(self, command: str, args: dict, href: str, ident: str) -> None:
        """Have the page at `href` invoke `command` once (see pages/panel.html)."""
        self.answer(NEXT_PATH, json_reply({"id": ident, "command": command, "args": args, "href": href}))

    # --- the record, through the peer ------------------------------------------
    def _attributes(self) -> list[str]:
        return ["service", self.service_name, "username", "shared", "target", "default"]

    def peer_store(self, text: str) -> None:
        subprocess.run(["secret-tool", "store", "--label=Movek desktop sign-in", *self._attributes()],
                       input=text, text=True, check=True, timeout=30)

    def peer_store_record(self, user_id: str, refresh_token: str) -> None:
        self.peer_store(json.dumps({"v": 1, "user_id": user_id, "refresh_token": refresh_token,
                                    "updated_at": 1_700_000_000_000}, separators=(",", ":")))

    def peer_clear(self) -> None:
        subprocess.run(["secret-tool", "clear", *self._attributes()], check=False, timeout=30)

    def peer_lookup(self) -> str | None:
        done = subprocess.run(["secret-tool", "lookup", *self._attributes()], capture_output=True,
                              text=True, timeout=30)
        return done.stdout if done.returncode == 0 and done.stdout else None

    def items(self) -> str:
        """Every item of the keyring's search for the record (empty: untouched)."""
        return subprocess.run(["secret-tool", "search", "--all", "service", self.service_name],
                              capture_output=True, text=True, timeout=30).stdout

    def check_record(self, user_id: str, refresh_token: str) -> None:
        text = self.peer_lookup()
        check(text is not None, "the shared record is missing")
        match = re.fullmatch(r'\{"v":1,"user_id":"([^"]*)","refresh_token":"([^"]*)","updated_at":(\d+)\}', text)
        check(match is not None, f"the record's JSON is not in its fixed form: {text!r}")
        check_equal((match.group(1), match.group(2)), (user_id, refresh_token), "user id and refresh token")
        check(int(match.group(3)) > 1_700_000_000_000, f"updated_at not fresh: {text!r}")

    # --- the store directory ---------------------------------------------------
    def stamp(self) -> int:
        try:
            with open(os.path.join(STORE_DIR, "signed-out-at"), encoding="utf-8") as f:
                return int(f.read().strip() or 0)
        except (OSError, ValueError):
            return 0

    def write_stamp(self, text: str) -> None:
        os.makedirs(STORE_DIR, mode=0o700, exist_ok=True)
        with open(os.path.join(STORE_DIR, "signed-out-at.next"), "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(os.path.join(STORE_DIR, "signed-out-at.next"), os.path.join(STORE_DIR, "signed-out-at"))

    def hold_lock(self) -> LockHolder:
        os.makedirs(STORE_DIR, mode=0o700, exist_ok=True)
        return LockHolder(self.paths["lock_holder"], STORE_DIR)

    # --- programs ----------------------------------------------------------------
    def run_program(self, argv, env=None, timeout=60):
        child_env = dict(os.environ, **(env or {}))
        done = subprocess.run(argv, env=child_env, capture_output=True, text=True, timeout=timeout,
                              stdin=subprocess.DEVNULL, cwd=self.sb.path("home"))
        return done.returncode, done.stdout, done.stderr

    def check_no_secret_in(self, text: str, secrets) -> None:
        for secret in secrets:
            check(secret not in text, f"a secret appears in the output: {secret!r}")


def session_address(origin: str, ticket: str, start_address: str) -> str:
    """The session address for `ticket` with the start address's path and query as next."""
    parts = urllib.parse.urlsplit(start_address)
    next_path = parts.path + (f"?{parts.query}" if parts.query else "")
    quote = lambda text: urllib.parse.quote(text, safe="")  # noqa: E731
    return f"{origin}/api/sso/session?ticket={quote(ticket)}&next={quote(next_path)}"


def main(run, **sandbox_options):
    testing.main(run, options=["signin-config"], context=Context, **sandbox_options)
