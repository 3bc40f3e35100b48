#!/usr/bin/env python3
"""A scripted local HTTPS server for tests.

It prints "port N" on standard output once it listens, appends every request
it receives to the log file as one JSON line
    {"method": ..., "path": ..., "headers": [[name, value], ...], "body": ...}
and answers from the script file, read afresh for every request:
    {"routes": {"/path": REPLY, ...}, "default": REPLY}
where REPLY is
    {"status": 200, "body": "text", "headers": {"Name": "value"},
     "mode": "reply" | "silent" | "trickle" | "close",
     "interval": 0.5, "delay": 0}
  reply    the status line, the headers (Content-Length added) and the body;
  silent   reads the request and never answers;
  trickle  sends the head, then the body one byte every `interval` seconds;
  close    reads the request and closes the connection without a word;
`delay` seconds pass before the head is sent.
With --no-handshake the server accepts connections and never starts TLS.
The server stops by itself after --lifetime seconds.
"""

import argparse
import http.server
import json
import os
import socket
import ssl
import sys
import threading
import time

NO_BODY_STATUSES = {204, 304}
DEFAULT_REPLY = {"status": 404, "body": ""}


class Stub:
    def __init__(self, script_path, log_path, hold_seconds):
        self.script_path = script_path
        self.log_path = log_path
        self.hold_seconds = hold_seconds
        self.log_lock = threading.Lock()

    def reply_for(self, path):
        try:
            with open(self.script_path, encoding="utf-8") as f:
                script = json.load(f)
        except (OSError, ValueError):
            return DEFAULT_REPLY
        bare_path = path.split("?", 1)[0]
        return script.get("routes", {}).get(bare_path, script.get("default", DEFAULT_REPLY))

    def record(self, entry):
        line = json.dumps(entry, ensure_ascii=False, sort_keys=True)
        with self.log_lock, open(self.log_path, "a", encoding="utf-8") as f:
            f.write(line + "\n")


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    stub = None  # set by main()

    def setup(self):
        # As web servers do: a reply's head and body leave at once, instead
        # of the body waiting for the client's delayed acknowledgement.
        self.request.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        try:
            self.request.do_handshake()
        except (OSError, ssl.SSLError):
            self.handshake_failed = True
        else:
            self.handshake_failed = False
        super().setup()

    def handle(self):
        if not self.handshake_failed:
            super().handle()

    def log_message(self, format, *args):  # keep the test output clean
        pass

    def handle_any(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        self.stub.record({
            "method": self.command,
            "path": self.path,
            "headers": [[name, value] for name, value in self.headers.items()],
            "body": body.decode("utf-8", errors="replace"),
        })
        reply = self.stub.reply_for(self.path)
        mode = reply.get("mode", "reply")
        if mode == "silent":
            time.sleep(self.stub.hold_seconds)
            self.close_connection = True
            return
        if mode == "close":
            self.close_connection = True
            return
        self.send_reply(reply, mode)

    def send_reply(self, reply, mode):
        time.sleep(float(reply.get("delay", 0)))
        status = int(reply.get("status", 200))
        payload = reply.get("body", "").encode("utf-8")
        self.send_response(status)
        for name, value in reply.get("headers", {}).items():
            self.send_header(name, value)
        if status not in NO_BODY_STATUSES:
            self.send_header("Content-Length", str(len(payload)))
        self.end_headers()
        if status in NO_BODY_STATUSES:
            return
        try:
            if mode == "trickle":
                interval = float(reply.get("interval", 0.5))
                for i in range(len(payload)):
                    self.wfile.write(payload[i:i + 1])
                    self.wfile.flush()
                    time.sleep(interval)
            else:
                self.wfile.write(payload)
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True  # the client gave up, as some tests expect

    do_POST = do_GET = do_PUT = do_DELETE = do_PATCH = handle_any


def serve_without_handshake(listener, lifetime):
    """Accepts connections and keeps them open without a word."""
    held = []
    deadline = time.monotonic() + lifetime
    listener.settimeout(0.5)
    while time.monotonic() < deadline:
        try:
            conn, _ = listener.accept()
            held.append(conn)
        except socket.timeout:
            pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--script", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--lifetime", type=float, default=300.0)
    parser.add_argument("--hold", type=float, default=30.0,
                        help="how long a silent reply keeps its connection")
    parser.add_argument("--no-handshake", action="store_true")
    args = parser.parse_args()

    if args.no_handshake:
        listener = socket.create_server((args.host, args.port))
        print("port", listener.getsockname()[1], flush=True)
        serve_without_handshake(listener, args.lifetime)
        return

    Handler.stub = Stub(args.script, args.log, args.hold)
    server = http.server.ThreadingHTTPServer((args.host, args.port), Handler)
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    server.socket = context.wrap_socket(server.socket, server_side=True,
                                        do_handshake_on_connect=False)
    threading.Timer(args.lifetime, lambda: os._exit(0)).start()
    print("port", server.server_address[1], flush=True)
    server.serve_forever(poll_interval=0.2)


if __name__ == "__main__":
    sys.exit(main())
