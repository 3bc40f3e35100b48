"""Built-in command groups and the shell's own commands from the shell's
local page, in real windows of the test host: answers, refusals and the
argument-decoding texts as pages get them. Run under Xvfb:

    run_with_xvfb.sh python3 test_local_page.py <movek-shell-test-host>
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from host_plan import Step, err, ok, refused, run_locally  # noqa: E402

LOCAL = "app://localhost/index.html"
ID = "io.movek.desktop.kavels"


def xdg(variable, fallback):
    return os.environ.get(variable) or os.path.join(os.environ["HOME"], fallback)


def steps():
    data, config = xdg("XDG_DATA_HOME", ".local/share"), xdg("XDG_CONFIG_HOME", ".config")
    main = Step("main", LOCAL)
    (main
     .call("plugin:app|name", expect=ok("Movek-kavels"))
     .call("plugin:app|version", expect=ok("1.0.0"))
     .call("plugin:app|identifier", expect=ok(ID))
     .call("plugin:app|layer_version", expect=ok("0.1.0"))
     .call("plugin:app|bundle_type", expect=ok(None))
     .call("plugin:app|supports_multiple_windows", expect=ok(True))
     .call("plugin:app|register_listener", {"event": "x", "handler": 4}, ok(None))
     .call("plugin:app|remove_listener", {"event": "x", "channelId": 4}, ok(None))
     .call("plugin:app|remove_listener", {"event": "x", "channelId": 4},
           err("no listener 4 for the event `x`"))
     .call("plugin:app|app_hide", expect=refused("plugin:app|app_hide"))
     .call("plugin:path|resolve_directory", {"directory": "app-log"}, ok(f"{data}/{ID}/logs"))
     .call("plugin:path|resolve_directory", {"directory": "app-config", "path": "a/../b.json"},
           ok(f"{config}/{ID}/b.json"))
     .call("plugin:path|resolve_directory", {"directory": "home"},
           err("unknown directory `home`: one of app-config, app-data, app-local-data, app-cache, app-log"))
     .call("plugin:path|join", {"paths": ["a", "b/../c"]}, ok("a/c"))
     .call("plugin:path|basename", {"path": "/x/y.tar.gz", "ext": ".gz"}, ok("y.tar"))
     .call("plugin:path|extname", {"path": "/x/y.tar.gz"}, ok(".gz"))
     .call("plugin:path|dirname", {"path": "/x/y"}, ok("/x"))
     .call("plugin:path|is_absolute", {"path": "x"}, ok(False))
     .call("plugin:path|normalize", {"path": "/a/./b/.."}, ok("/a"))
     .call("plugin:path|basename", {},
           err("invalid args `path` for command `basename`: command basename missing required key path"))
     .call("plugin:path|join", {"paths": "a"},
           err("invalid args `paths` for command `join`: invalid type: string \"a\", expected a sequence"))
     .call("plugin:window|title", expect=ok("test host: main"))
     .call("plugin:window|is_visible", expect=ok(True))
     .call("plugin:window|is_decorated", expect=ok(True))
     .call("plugin:window|inner_size", expect=ok({"width": 640, "height": 480}))
     .call("plugin:window|title", {"label": "nope"}, err("window `nope` not found"))
     .call("plugin:window|activity_name", expect=err("activity_name: not available on this platform"))
     .call("plugin:window|set_size", {"width": 10}, refused("plugin:window|set_size"))
     .call("plugin:window|close", expect=refused("plugin:window|close"))
     .call("plugin:webview|webview_size", expect=ok({"width": 640, "height": 480}))
     .call("plugin:webview|webview_position", expect=ok({"x": 0, "y": 0}))
     .call("plugin:resources|close", {"rid": 5}, err("resource id 5 is not valid"))
     .call("plugin:image|new", expect=err("Command new not found"))
     .call("plugin:menu|new", expect=err("Command new not found"))
     .call("plugin:tray|new", expect=err("plugin tray not found"))
     .call("plugin:nothing|x", expect=refused("plugin:nothing|x"))
     .call("zolf_devtools", expect=err("Command zolf_devtools not found"))
     .call("movek_app_ready", expect=err("ready: not the application's own page"))
     .call("movek_gate_open", expect=err("gate: not the application's own page"))
     .call("movek_gate_show", expect=err("gate: not the application's own page"))
     .call("tts_speak", {}, err("invalid args `text` for command `tts_speak`: "
                                "command tts_speak missing required key text"))
     .call("tts_speak", {"text": "hi", "rate": "1.5"},
           err("invalid args `rate` for command `tts_speak`: invalid type: string \"1.5\", expected f32"))
     .call("movek_update_begin", {"filename": "a.deb", "total": -5},
           err("invalid args `total` for command `movek_update_begin`: "
               "invalid value: integer `-5`, expected u64"))
     .call("movek_open_app_window", bytes_=b"\x01\x02",
           expect=err("invalid args `url` for command `movek_open_app_window`: command movek_open_app_window "
                      "expected a value for key url but the IPC call used a bytes payload"))
     .call("movek_open_app_window", {"url": "http://app.movek.ir/x"}, err("foreign host refused"))
     .call("movek_open_app_window", {"url": "https://zolf.movek.ir/x"}, err("foreign host refused"))
     .call("movek_open_app_window", {"url": "no address"}, err("bad address"))
     .call("movek_window_ctl", {"op": 5},
           err("invalid args `op` for command `movek_window_ctl`: invalid type: integer `5`, expected a string"))
     .listen("test://ping"))

    other = Step("private-2", LOCAL)
    (other
     .call("plugin:window|get_all_windows", expect=ok(["main", "private-2"]))
     .call("plugin:webview|get_all_webviews", expect=ok([{"label": "main", "windowLabel": "main"},
                                                         {"label": "private-2", "windowLabel": "private-2"}]))
     .call("plugin:window|title", {"label": "main"}, ok("test host: main"))
     .call("plugin:event|emit", {"event": "test://ping", "payload": {"n": 1}}, ok(None))
     .call("plugin:event|emit_to", {"target": "main", "event": "test://ping", "payload": {"n": 2}}, ok(None))
     .call("plugin:event|emit_to", {"target": "private-2", "event": "test://ping", "payload": {"n": 3}},
           ok(None)))

    heard = Step("main").received("test://ping", [{"n": 1}, {"n": 2}])
    game = Step("movek-game", LOCAL)
    (game
     .call("plugin:app|version", expect=refused("plugin:app|version"))
     .call("movek_app_ready", expect=refused("movek_app_ready"))
     .call("plugin:__channel|fetch", {"id": 99}, err("no channel data with id 99")))
    return [main, other, heard, game]


def main():
    problems = run_locally(sys.argv[1], steps())
    for problem in problems:
        print(problem)
    print("passed" if not problems else f"FAILED: {len(problems)} problem(s)")
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
