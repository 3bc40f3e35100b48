"""A local HTTPS server that serves test pages and records what they report.

Every request is recorded (method, Host, path with query, arrival time), and
so is every failed TLS handshake (a client that refuses the certificate).
A page reports back with `POST /__report` and a JSON body; the body is kept
with the Host it was sent to and its arrival time on the monotonic clock.
Pages come from a folder: the request path names a file in it, or a route
maps a path (without its query) to a file. Every host also serves the
shared page helpers at /__harness/page_helpers.js.

    stub = StubServer(tls_files.server_cert, tls_files.server_key, pages_dir)
    stub.route("/app/kavels", "probe.html")
    stub.start()                       # 127.0.0.1:443 by default
    report = stub.wait_report(lambda r: r.body.get("event") == "load", 20)
    stub.stop()

Run as a program it serves until it is stopped, writing requests and
reports as JSON lines to --log (see `main`).
"""

import argparse
import dataclasses
import http.server
import json
import mimetypes
import os
import ssl
import threading
import time
import urllib.parse

REPORT_PATH = "/__report"


@dataclasses.dataclass(frozen=True)
class Request:
    method: str
    host: str
    path: str        # path with query, as sent
    arrived: float   # time.monotonic()


@dataclasses.dataclass(frozen=True)
class TlsFailure:
    reason: str      # why the handshake failed (a client refusing the certificate, say)
    arrived: float   # time.monotonic()


@dataclasses.dataclass(frozen=True)
class Report:
    host: str
    body: dict
    arrived: float   # time.monotonic()


# The helpers of every test page, served on any host.
HELPERS_FILE = "page_helpers.js"
HELPERS_PATH = "/__harness/" + HELPERS_FILE


class StubServer:
    def __init__(self, cert: str, key: str, pages_dir: str,
                 address: str = "127.0.0.1", port: int = 443, log_path: str | None = None):
        self.pages_dir = os.path.realpath(pages_dir)
        self._routes: dict[str, str] = {}
        self._route_headers: dict[str, dict[str, str]] = {}
        self._delays: dict[str, float] = {}
        self._requests: list[Request] = []
        self._reports: list[Report] = []
        self._tls_failures: list[TlsFailure] = []
        self._changed = threading.Condition()
        self._log = open(log_path, "a", encoding="utf-8") if log_path else None
        self._httpd = http.server.ThreadingHTTPServer((address, port), _Handler)
        self._httpd.daemon_threads = True
        self._httpd.stub = self
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        context.set_alpn_protocols(["http/1.1"])
        # The handshake runs in the handler's thread, so a failed one is seen.
        self._httpd.socket = context.wrap_socket(self._httpd.socket, server_side=True,
                                                 do_handshake_on_connect=False)
        self._thread = threading.Thread(target=self._httpd.serve_forever, daemon=True)

    # --- set-up ----------------------------------------------------------------
    def route(self, path: str, page: str, headers: dict[str, str] | None = None) -> None:
        """Serve the file `page` of the pages folder for `path` (query ignored),
        with `headers` added to the reply."""
        self._routes[path] = page
        self._route_headers[path] = dict(headers or {})

    def slow(self, path: str, seconds: float) -> None:
        """GET `path` answers only after `seconds` (a slow page load)."""
        self._delays[path] = seconds

    def signal(self, name: str) -> None:
        """Raises the signal `name`: GET /signal/<name> answers 200 from now on
        (page_helpers.js's mvSignal waits for it)."""
        self.route(f"/signal/{name}", HELPERS_FILE)

    def start(self) -> "StubServer":
        self._thread.start()
        return self

    def stop(self) -> None:
        self._httpd.shutdown()
        self._httpd.server_close()
        if self._log:
            self._log.close()

    # --- what was seen ---------------------------------------------------------
    def requests(self) -> list[Request]:
        with self._changed:
            return list(self._requests)

    def reports(self) -> list[Report]:
        with self._changed:
            return list(self._reports)

    def tls_failures(self) -> list[TlsFailure]:
        with self._changed:
            return list(self._tls_failures)

    def wait_tls_failure(self, timeout: float = 30.0) -> TlsFailure:
        deadline = time.monotonic() + timeout
        with self._changed:
            while not self._tls_failures:
                left = deadline - time.monotonic()
                if left <= 0:
                    raise TimeoutError(f"no failed TLS handshake within {timeout:g} s")
                self._changed.wait(left)
            return self._tls_failures[0]

    def wait_report(self, match=lambda report: True, timeout: float = 30.0) -> Report:
        """The first report for which `match` is true; TimeoutError after
        `timeout` seconds, naming the reports that did arrive."""
        deadline = time.monotonic() + timeout
        with self._changed:
            while True:
                for report in self._reports:
                    if match(report):
                        return report
                left = deadline - time.monotonic()
                if left <= 0:
                    seen = [(r.host, r.body) for r in self._reports]
                    raise TimeoutError(f"no matching report within {timeout:g} s; seen: {seen}")
                self._changed.wait(left)

    # --- called by the handler -------------------------------------------------
    def _record(self, item) -> None:
        with self._changed:
            kind = {Report: "report", Request: "request", TlsFailure: "tls-failure"}[type(item)]
            {"report": self._reports, "request": self._requests,
             "tls-failure": self._tls_failures}[kind].append(item)
            self._changed.notify_all()
        if self._log:
            self._log.write(json.dumps({"kind": kind, **dataclasses.asdict(item)}) + "\n")
            self._log.flush()

    def _page_file(self, path: str) -> str | None:
        name = self._routes.get(path, path.lstrip("/"))
        if name in (HELPERS_FILE, HELPERS_PATH.lstrip("/")):
            return os.path.join(os.path.dirname(os.path.realpath(__file__)), HELPERS_FILE)
        full = os.path.realpath(os.path.join(self.pages_dir, name))
        if not full.startswith(self.pages_dir + os.sep) or not os.path.isfile(full):
            return None
        return full


class _Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def setup(self):
        self.handshake_done = False
        self.request.settimeout(60)
        try:
            self.request.do_handshake()
            self.handshake_done = True
        except (OSError, ValueError) as error:
            self.server.stub._record(TlsFailure(str(error), time.monotonic()))
        super().setup()

    def handle(self):
        if self.handshake_done:
            super().handle()

    def log_message(self, format, *args):  # noqa: A002 - quiet by default
        pass

    def _stub(self) -> StubServer:
        return self.server.stub

    def _host(self) -> str:
        return (self.headers.get("Host") or "").split(":")[0].lower()

    def _reply(self, status: int, body: bytes = b"", content_type: str = "text/plain",
               headers: dict[str, str] | None = None) -> None:
        self.send_response(status)
        for name, value in (headers or {}).items():
            self.send_header(name, value)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def do_GET(self):  # noqa: N802
        self._stub()._record(Request(self.command, self._host(), self.path, time.monotonic()))
        path = urllib.parse.urlsplit(self.path).path
        page = self._stub()._page_file(path)
        delay = self._stub()._delays.get(path)
        if delay:
            time.sleep(delay)
        if page is None:
            self._reply(404, b"not found\n")
            return
        with open(page, "rb") as f:
            body = f.read()
        content_type = mimetypes.guess_type(page)[0] or "application/octet-stream"
        if content_type.startswith("text/") or content_type.endswith("javascript"):
            content_type += "; charset=utf-8"
        self._reply(200, body, content_type, self._stub()._route_headers.get(path))

    do_HEAD = do_GET

    def do_POST(self):  # noqa: N802
        arrived = time.monotonic()
        length = int(self.headers.get("Content-Length") or 0)
        data = self.rfile.read(length)
        self._stub()._record(Request("POST", self._host(), self.path, arrived))
        if urllib.parse.urlsplit(self.path).path != REPORT_PATH:
            self._reply(404, b"not found\n")
            return
        try:
            body = json.loads(data or b"null")
        except ValueError:
            self._reply(400, b"report is not JSON\n")
            return
        self._stub()._record(Report(self._host(), body if isinstance(body, dict) else {"value": body},
                                    arrived))
        self._reply(204)


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--pages", required=True)
    parser.add_argument("--port", type=int, default=443)
    parser.add_argument("--route", action="append", default=[], metavar="PATH=FILE")
    parser.add_argument("--log", help="append requests and reports here as JSON lines")
    args = parser.parse_args()
    stub = StubServer(args.cert, args.key, args.pages, port=args.port, log_path=args.log)
    for item in args.route:
        path, _, page = item.partition("=")
        stub.route(path, page)
    stub.start()
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        stub.stop()


if __name__ == "__main__":
    main()
