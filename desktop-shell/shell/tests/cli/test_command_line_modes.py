"""The command-line modes of the built program, run as a user would: in a
sandbox with a real keyring on its session bus, no display, and the account
service answering as https://<platform host> (names and trust store of the
sandbox; the program has no test switch).

    python3 test_command_line_modes.py --config cli.ini --run NAME --case CASE
"""

import argparse
import configparser
import os
import re
import resource
import shutil
import signal
import subprocess
import sys
import time

from signin_sandbox import AccountService, Keyring, LockHolder, RecordTool, SilentBus, mapped_files

REFRESH_TOKEN = "cli-refresh-token-0123456789"
STATE = "--movek-signin-state"
SIGN_OUT = "--movek-signout"


class Run:
    """One case's sandbox with its services and the program under test."""

    def __init__(self, sb, paths):
        self.sb = sb
        self.paths = paths
        self.keyring = Keyring(sb)
        self.service = AccountService(sb, paths["stub_script"])
        self.records = RecordTool(paths["record_tool"])

    def start(self, args, env=None, unset=(), argv0=None, program=None) -> subprocess.Popen:
        """Starts the program (or another copy of it at `program`)."""
        child_env = dict(os.environ, **(env or {}))
        for name in unset:
            child_env.pop(name, None)
        program = program or self.paths["shell"]
        return subprocess.Popen([argv0 or program, *args], executable=program, env=child_env,
                                text=True, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                stdin=subprocess.DEVNULL, cwd=self.sb.path("home"))

    def program(self, args, timeout=60, **start_args):
        """Runs the program; returns (status, stdout, stderr), with the status
        None when it was still running after `timeout` seconds."""
        with self.start(args, **start_args) as child:
            return finish(child, timeout)

    def without_bus(self) -> dict:
        """Arguments of `program` for a session without any bus to reach; the
        store directory stays where the record tool looks."""
        os.makedirs("/tmp/no-bus", mode=0o700, exist_ok=True)
        return {"unset": ("DBUS_SESSION_BUS_ADDRESS",),
                "env": {"XDG_RUNTIME_DIR": "/tmp/no-bus",
                        "MOVEK_SIGNIN_DIR": self.records.store_dir()}}

    def hold_lock(self) -> LockHolder:
        return LockHolder(self.paths["lock_holder"], self.records.store_dir())

    def stop(self):
        self.service.stop()
        self.keyring.stop()


def finish(child, timeout=60):
    """Waits for a started program: (status, stdout, stderr), the status None
    when it was still running after `timeout` seconds."""
    try:
        out, err = child.communicate(timeout=timeout)
        return child.returncode, out, err
    except subprocess.TimeoutExpired:
        child.kill()
        out, err = child.communicate()
        return None, out, err


# Libraries of the window part (GTK, GDK, WebKitGTK and what only they bring
# in) and the window module itself: none may be mapped by a command-line mode.
WINDOW_LIBRARY = re.compile(
    r"^lib(gtk-3|gdk-3|gdk_pixbuf-2\.0|webkit2gtk-4\.1|javascriptcoregtk-4\.1|soup-3\.0|atk-1\.0"
    r"|atk-bridge|cairo|pango|harfbuzz|X11|xcb|wayland-|epoxy|movek-kavels-window)")
# The account-service client's libraries: the state mode needs none of them.
CLIENT_LIBRARY = re.compile(r"^lib(curl|ssl|crypto|gnutls|movek-kavels-signout)\b")


def libraries_matching(files, pattern) -> list[str]:
    return sorted(f for f in files if pattern.match(os.path.basename(f)))


def expect(actual, expected, what):
    if actual != expected:
        raise AssertionError(f"{what}: expected {expected!r}, got {actual!r}")


def expect_output(result, status, stdout, stderr=""):
    expect(result, (status, stdout, stderr), "status, standard output and standard error")



def state_signed_in(run):
    run.records.put("user-1", REFRESH_TOKEN)
    expect_output(run.program([STATE]), 0, "shared sign-in: signed in\n")
    expect(run.records.show(), "present", "record after the state mode")
    expect(run.service.requests(), [], "requests to the account service")


def state_signed_out(run):
    expect_output(run.program([STATE]), 0, "shared sign-in: signed out\n")
    expect(run.records.stamp(), 0, "sign-out stamp")


def state_as_program_name(run):
    run.records.put("user-1", REFRESH_TOKEN)
    expect_output(run.program([], argv0=STATE), 0, "shared sign-in: signed in\n")


def state_without_bus(run):
    run.records.put("user-1", REFRESH_TOKEN)
    expect_output(run.program([STATE], **run.without_bus()), 0, "shared sign-in: signed out\n")


def sign_out_record(run):
    run.records.put("user-1", REFRESH_TOKEN)
    before = run.records.stamp()
    expect_output(run.program([SIGN_OUT]), 0, "shared sign-in: signed out (record removed)\n")
    expect(run.records.show(), "absent", "record after sign-out")
    if run.records.stamp() <= before:
        raise AssertionError("the sign-out stamp was not raised")
    requests = run.service.requests()
    expect([(r["method"], r["path"], r["body"]) for r in requests],
           [("POST", "/api/auth/logout",
             '{"everywhere":true,"refreshToken":"' + REFRESH_TOKEN + '"}')],
           "requests to the account service")
    headers = {name.lower(): value for name, value in requests[0]["headers"]}
    expect(headers.get("user-agent"), "MovekDesktop-Signin/0.1.0", "User-Agent")
    expect(headers.get("content-type"), "application/json", "Content-Type")
    expect("authorization" in headers, False, "an Authorization header on the logout")


def sign_out_behind_address(run):
    run.records.put("user-1", REFRESH_TOKEN)
    address = "https://app.movek.ir/app/kavels?standalone=1"
    expect_output(run.program([address, SIGN_OUT]), 0,
                  "shared sign-in: signed out (record removed)\n")
    expect(run.records.show(), "absent", "record after sign-out")


def sign_out_no_record(run):
    expect_output(run.program([SIGN_OUT]), 0, "shared sign-in: signed out (no record)\n")
    expect(run.service.requests(), [], "requests to the account service")
    if run.records.stamp() <= 0:
        raise AssertionError("no sign-out stamp was written")


def sign_out_unanswered_logout(run):
    run.service.answer({"default": {"mode": "silent"}})
    run.records.put("user-1", REFRESH_TOKEN)
    expect_output(run.program([SIGN_OUT]), 0, "shared sign-in: signed out (record removed)\n")
    expect(run.records.show(), "absent", "record after sign-out")


def sign_out_busy(run):
    run.records.put("user-1", REFRESH_TOKEN)
    holder = run.hold_lock()
    try:
        expect_output(run.program([SIGN_OUT]), 2, "", "shared sign-in: sign-out failed (busy)\n")
    finally:
        holder.release()
    expect(run.records.show(), "present", "record after a busy sign-out")
    expect(run.records.stamp(), 0, "sign-out stamp")
    expect(run.service.requests(), [], "requests to the account service")


def sign_out_without_bus(run):
    run.records.put("user-1", REFRESH_TOKEN)
    expect_output(run.program([SIGN_OUT], **run.without_bus()), 2, "",
                  "shared sign-in: sign-out failed (no-vault)\n")
    expect(run.records.show(), "present", "record after a failed sign-out")
    expect(run.records.stamp(), 0, "sign-out stamp")
    expect(run.service.requests(), [], "requests to the account service")


def both_flags(run):
    run.records.put("user-1", REFRESH_TOKEN)
    expect_output(run.program([SIGN_OUT, STATE]), 0, "shared sign-in: signed in\n")
    expect(run.records.show(), "present", "record after both flags")
    expect(run.records.stamp(), 0, "sign-out stamp")
    expect(run.service.requests(), [], "requests to the account service")


def flag_variants(run):
    """No mode: the windowed shell starts instead (and, without a display,
    fails or waits); nothing is signed out either way."""
    run.records.put("user-1", REFRESH_TOKEN)
    for flag in ("--movek-signout=x", "--MOVEK-SIGNOUT", "--movek-signin-state=1"):
        status, out, err = run.program(["https://app.movek.ir/app/kavels", flag], timeout=15)
        expect("shared sign-in:" in out + err, False, f"a mode's line for {flag}")
    expect(run.records.show(), "present", "record after the flag variants")
    expect(run.records.stamp(), 0, "sign-out stamp")
    expect(run.service.requests(), [], "requests to the account service")


def state_mode_maps_no_window_library(run):
    """While the state mode waits on a secret store that never answers, its
    process maps no window library and none of the client's; the store's
    time limit then ends the wait with "signed out"."""
    bus = SilentBus()
    try:
        started = time.monotonic()
        with run.start([STATE], env={"DBUS_SESSION_BUS_ADDRESS": bus.address}) as child:
            bus.wait_for_a_client()
            files = mapped_files(child.pid)
            expect(os.path.realpath(run.paths["shell"]) in files, True, "the program among its own mapped files")
            expect(libraries_matching(files, WINDOW_LIBRARY), [], "window libraries mapped")
            expect(libraries_matching(files, CLIENT_LIBRARY), [], "client libraries mapped")
            expect(any(f.endswith("/libmovek-kavels-state.so") for f in files), True,
                   "the state module mapped")
            result = finish(child)
        expect_output(result, 0, "shared sign-in: signed out\n")
        if time.monotonic() - started > 30:
            raise AssertionError("the state mode waited far past the store's time limit")
    finally:
        bus.stop()


def sign_out_mode_maps_no_window_library(run):
    """While the sign-out mode waits for the device lock that another
    application holds, its process maps the sign-out module and the client's
    libraries, and no window library."""
    run.records.put("user-1", REFRESH_TOKEN)
    holder = run.hold_lock()
    try:
        with run.start([SIGN_OUT]) as child:
            time.sleep(1.0)  # inside the lock's 3 s wait
            expect(child.poll(), None, "the sign-out mode still waiting for the lock")
            files = mapped_files(child.pid)
            expect(libraries_matching(files, WINDOW_LIBRARY), [], "window libraries mapped")
            expect([os.path.basename(f) for f in libraries_matching(files, CLIENT_LIBRARY)
                    if "movek-kavels-signout" in f], ["libmovek-kavels-signout.so"],
                   "the sign-out module mapped")
            result = finish(child)
    finally:
        holder.release()
    expect_output(result, 2, "", "shared sign-in: sign-out failed (busy)\n")


def program_without_its_modules(run):
    """The program file alone, without the package's private library folder:
    each road says which module it misses and touches nothing; the sign-out
    with its failure line, the windowed shell with a start-up error."""
    run.records.put("user-1", REFRESH_TOKEN)
    alone = run.sb.path("alone", "bin", "movek-kavels")
    os.makedirs(os.path.dirname(alone), exist_ok=True)
    shutil.copy2(run.paths["shell"], alone)
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))  # the abort leaves no core file
    roads = [
        ([STATE], 1, "error while running movek desktop shell: cannot load ",
         "libmovek-kavels-state.so"),
        ([SIGN_OUT], 2, "shared sign-in: sign-out failed (cannot load ",
         "libmovek-kavels-signout.so"),
        ([], -signal.SIGABRT, "error while running movek desktop shell: cannot load ",
         "libmovek-kavels-window.so"),
    ]
    for args, want_status, want_start, module in roads:
        status, out, err = run.program(args, program=alone, timeout=15)
        expect((status, out), (want_status, ""), f"status and standard output of {args}")
        if not (err.startswith(want_start) and module in err and err.count("\n") == 1):
            raise AssertionError(f"standard error of {args}: {err!r}")
    expect(run.records.show(), "present", "record after the failed runs")
    expect(run.records.stamp(), 0, "sign-out stamp")
    expect(run.service.requests(), [], "requests to the account service")

CASES = {
    "state.signed_in": state_signed_in,
    "state.signed_out": state_signed_out,
    "state.program_name": state_as_program_name,
    "state.no_bus": state_without_bus,
    "signout.record": sign_out_record,
    "signout.behind_address": sign_out_behind_address,
    "signout.no_record": sign_out_no_record,
    "signout.unanswered_logout": sign_out_unanswered_logout,
    "signout.busy": sign_out_busy,
    "signout.no_bus": sign_out_without_bus,
    "both_flags": both_flags,
    "flag_variants": flag_variants,
    "state.no_window_library": state_mode_maps_no_window_library,
    "signout.no_window_library": sign_out_mode_maps_no_window_library,
    "program_alone": program_without_its_modules,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--config", required=True)
    parser.add_argument("--run", required=True)
    parser.add_argument("--case", required=True, choices=sorted(CASES))
    args = parser.parse_args()
    ini = configparser.ConfigParser(interpolation=None)
    ini.read(args.config, encoding="utf-8")
    paths = dict(ini["paths"])
    sys.path.insert(0, paths["harness_dir"])
    from harness import namespace, testing
    from harness.sandbox import Sandbox
    try:
        namespace.reexec_inside()
    except namespace.NamespaceUnavailable as error:
        print(f"skipped: {error}")
        sys.exit(testing.SKIPPED)

    workdir = os.path.join(paths["work_root"], args.run)
    hosts = ini["hosts"]["names"].split()
    status = 0
    with Sandbox(workdir, hosts, display=False, session_bus=True) as sb:
        run = None
        try:
            run = Run(sb, paths)
            CASES[args.case](run)
            print(f"passed: {args.run}")
        except Exception as error:  # noqa: BLE001 - every failure is reported alike
            status = 1
            print(f"FAILED: {args.run}: {error!r}")
            print(f"(the run's files are in {workdir})")
        finally:
            if run:
                run.stop()
    sys.stdout.flush()
    sys.exit(status)


if __name__ == "__main__":
    main()
