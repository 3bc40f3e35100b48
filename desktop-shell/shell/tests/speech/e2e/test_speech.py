"""The page script's speech bridge and the speech commands in the shipped
program: a page on the platform host posts speech messages to itself, and
frames on other hosts post to it; it also calls the speech commands
directly. A stand-in spd-say early on PATH records every argument vector.

  --case with-spd-say      the exact argument lists, pongs only for trusted
                           senders, a stop before any probe does nothing
  --case without-spd-say   nothing is spoken and no pong comes; once spd-say
                           appears, speaking works but tts_available keeps
                           its first answer
"""

import collections
import os
import shutil
import sys
import time
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "e2e"))

import shell_session  # noqa: E402
from harness import proctree, testing  # noqa: E402
from harness.testing import check, check_equal  # noqa: E402

PAGES_DIR = os.path.join(HERE, "..", "pages")
FAKE_SPD_SAY = os.path.join(HERE, "fake_spd_say.sh")
FOREIGN_HOST = "shop.example"
FACE = "\U0001F600"


def which_program() -> str:
    for candidate in ("/usr/bin/which", "/bin/which"):
        if os.path.exists(candidate):
            return candidate
    raise testing.Skip("no `which` on this machine")


def read_calls(log: str) -> list[tuple[str, ...]]:
    """The recorded argument vectors (without the program name)."""
    try:
        with open(log, encoding="utf-8") as f:
            lines = f.read().split("\n")
    except FileNotFoundError:
        return []
    calls, at = [], 0
    while at < len(lines) and lines[at] != "":
        count = int(lines[at])
        calls.append(tuple(lines[at + 1:at + 1 + count]))
        at += 1 + count
    return calls


def wait_calls(log: str, count: int, timeout: float = 30.0) -> list[tuple[str, ...]]:
    """The calls once `count` have arrived, and a moment longer, so that a
    call too many shows."""
    deadline = time.monotonic() + timeout
    while len(read_calls(log)) < count and time.monotonic() < deadline:
        time.sleep(0.1)
    time.sleep(1.0)
    return read_calls(log)


def install(program: str, folder: str, name: str) -> None:
    """Put `program` into `folder` as `name` in one step (a rename), so the
    shell never finds half a file."""
    temporary = os.path.join(folder, f".{name}.new")
    shutil.copyfile(program, temporary)
    os.chmod(temporary, 0o755)
    os.rename(temporary, os.path.join(folder, name))


def speak(text: str, rate: str = "0", lang: str | None = "fa") -> tuple[str, ...]:
    return ("-r", rate) + (("-l", lang) if lang is not None else ()) + ("--", text)


def start_shell(sb, config, query: str, spd_say: bool):
    """The shell on the speech page, with PATH holding only `which` and,
    when `spd_say`, the stand-in spd-say."""
    speech_bin, tools_bin = sb.path("speech-bin"), sb.path("tools-bin")
    os.makedirs(speech_bin)
    os.makedirs(tools_bin)
    os.symlink(which_program(), os.path.join(tools_bin, "which"))
    if spd_say:
        install(FAKE_SPD_SAY, speech_bin, "spd-say")
    log = sb.path("spd-say.log")
    address = f"https://{config.platform_host}/speech.html?{query}"
    shell = shell_session.start(sb, [config.shell, address], "shell", {"LANG": "en_US.UTF-8"},
                                {"MOVEK_SHARED_SIGNIN": "0", "SPEECH_LOG": log,
                                 "PATH": f"{speech_bin}:{tools_bin}"})
    return shell, speech_bin, log


def check_globals(stub) -> None:
    found = stub.wait_report(lambda r: r.body.get("event") == "globals", 60).body["globals"]
    check_equal(found, {"bridgeInstalled": True, "desktop": True, "scopeGuard": True,
                        "scopeTarget": "function"}, "the page script's globals")


def with_spd_say(sb, config, stub) -> None:
    host = config.platform_host
    frames = [f"https://{FOREIGN_HOST}/speech_frame.html", f"https://{config.other_subdomain}/speech_frame.html"]
    shell, speech_bin, log = start_shell(
        sb, config, "case=with-spd-say&frames=" + urllib.parse.quote(",".join(frames), safe=""), True)
    window = shell_session.main_window(sb, shell)
    check_globals(stub)

    done = stub.wait_report(lambda r: r.body.get("event") == "done", 90).body
    ok = {"ok": True, "value": None}
    check_equal(done["answers"], {"available": {"ok": True, "value": True}, "hi": ok, "slow": ok, "fast": ok,
                                  "quicker": ok, "noRate": ok, "blank": ok, "faces": ok, "stop": ok},
                "answers of the direct calls")
    check(done["pong"], "no pong for the page's own ping")
    check_equal(done["pongOrigins"], [f"https://{host}"], "origins of the pongs the page got")
    frame_reports = {}
    for frame_host in (FOREIGN_HOST, config.other_subdomain):
        report = stub.wait_report(lambda r, h=frame_host: r.body.get("event") == "frame" and r.host == h, 30)
        frame_reports[frame_host] = report.body["pong"]
    check_equal(frame_reports, {FOREIGN_HOST: None, config.other_subdomain: f"https://{host}"},
                "pongs the frames got (and from where)")

    spoken = [
        # the bridge: cut to 400 UTF-16 code units without splitting the
        # pair on the boundary, then trimmed; default language fa-IR
        speak("s" * 396),
        speak(FACE * 10 + "c" * 380),
        speak("rate zero"), speak("rate two", "100"), speak("rate too high"), speak("rate as text"),
        speak("lang us", lang="en"), speak("-h hello"),
        speak(f"from {config.other_subdomain}"),
        # direct calls: no language unless given, the text kept as it came
        speak("  hi ", lang=None), speak("slow", "-90", None), speak("fast", "100", None),
        speak("quicker", "50", "en"), speak("no rate", "0", ""),
        speak(FACE * 400, lang=None),
    ]
    cancels = len(spoken) + 2   # one before each speech, and the two stops after the probe
    calls = wait_calls(log, len(spoken) + cancels)
    counted = collections.Counter(calls)
    check_equal(counted[("-C",)], cancels, "calls of spd-say -C")
    del counted[("-C",)]
    unexpected = counted - collections.Counter(spoken)
    missing = collections.Counter(spoken) - counted
    check(not unexpected and not missing,
          f"spoken argument lists differ:\n  missing {list(missing.elements())}\n"
          f"  unexpected {list(unexpected.elements())}")
    check_equal(proctree.zombie_children(shell.pid), [], "speech processes left unreaped")
    shell_session.close_and_expect_success(sb, window, shell)


def without_spd_say(sb, config, stub) -> None:
    shell, speech_bin, log = start_shell(sb, config, "case=without-spd-say", False)
    window = shell_session.main_window(sb, shell)
    check_globals(stub)
    before = stub.wait_report(lambda r: r.body.get("event") == "before", 60).body["answers"]
    check_equal(before, {"available": {"ok": True, "value": False}, "pong": False,
                         "speak": {"ok": False, "error": "no tts backend"},
                         "speakEmpty": {"ok": False, "error": "no tts backend"},
                         "stop": {"ok": True, "value": None}}, "answers without spd-say")
    check_equal(read_calls(log), [], "calls of spd-say before it exists")

    install(FAKE_SPD_SAY, speech_bin, "spd-say")
    after = stub.wait_report(lambda r: r.body.get("event") == "done", 90).body["answers"]
    check_equal(after, {"speak": {"ok": True, "value": None}, "available": {"ok": True, "value": False},
                        "pong": False}, "answers once spd-say is there")
    check_equal(wait_calls(log, 2), [("-C",), speak("appeared", lang=None)], "calls of spd-say")
    shell_session.close_and_expect_success(sb, window, shell)


def run(sb, config, case):
    stub = sb.start_stub(PAGES_DIR)
    {"with-spd-say": with_spd_say, "without-spd-say": without_spd_say}[case](sb, config, stub)


if __name__ == "__main__":
    testing.main(run, extra_hosts=[FOREIGN_HOST])
