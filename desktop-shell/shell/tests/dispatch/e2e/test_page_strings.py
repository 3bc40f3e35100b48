"""Page strings and deeply nested arguments on both roads of a page command,
from a platform page in a real window of the test host: over the IPC
scheme, and over script messages where the page's policy refuses the
scheme. A lone surrogate reaches the command as U+FFFD with the rest of the
string, a NUL character stays, large strings (which the page API sends
beside the JSON text of a script message) arrive whole, and arguments nested
deeper than the reader's limit are refused with a text that says so, at the
same depth on both roads."""

import sys

from dispatch_sandbox import main
from harness.testing import check_equal
from host_plan import Step, err, ok

BASENAME = "plugin:path|basename"
FFFD = "\ufffd"
TOO_DEEP = "the command arguments are nested more than 512 levels deep"
NOT_A_STRING = "invalid args `path` for command `basename`: invalid type: sequence, expected a string"
LARGE = 100_000  # characters: well above the size the page API sends apart


def nested(depth, inner):
    value = inner
    for _ in range(depth):
        value = [value]
    return value


def cases():
    """(arguments of plugin:path|basename, the answer) on either road."""
    return [
        ({"path": "a\ud800b"}, ok("a" + FFFD + "b")),
        ({"path": "/dir/\udc00x.txt", "ext": ".txt"}, ok(FFFD + "x")),
        ({"path": "\ud83d\ude00\ud83d"}, ok("\U0001F600" + FFFD)),
        ({"path": "a\u0000b"}, ok("a\u0000b")),
        ({"path": "/d/" + "y" * LARGE + "\ud800z"}, ok("y" * LARGE + FFFD + "z")),
        ({"path": "/d/\udfff" + "\u00e9" * LARGE}, ok(FFFD + "\u00e9" * LARGE)),
        ({"path": "/d/" + "y" * LARGE + "\u0000"}, ok("y" * LARGE + "\u0000")),
        # The argument object is a level of its own: 511 arrays in it are 512 levels.
        ({"path": nested(511, "x")}, err(NOT_A_STRING)),
        ({"path": nested(512, "x")}, err(TOO_DEEP)),
        ({"path": nested(5000, "x")}, err(TOO_DEEP)),
        ({"path": "/still/answered"}, ok("answered")),
    ]


def step(url):
    s = Step("main", url)
    for args, answer in cases():
        # As JSON text: the host's own reader refuses lone surrogates.
        s.call(BASENAME, args, answer, as_text=True)
    return s.page_global("__road")


def run(ctx):
    sys.setrecursionlimit(20_000)  # the JSON writer nests as the arguments do
    host = ctx.config.platform_host
    steps = [step(f"https://{host}/road_scheme.html"), step(f"https://{host}/road_messages.html")]
    _, lines = ctx.check_steps(steps)
    roads = [line["results"][-1]["global"] for line in sorted(lines, key=lambda line: line["step"])]
    calls = len(steps[0].calls) - 1
    check_equal(roads[0], {"schemeAnswers": calls, "schemeRefused": False}, "the road of the scheme page")
    check_equal(roads[1], {"schemeAnswers": 0, "schemeRefused": True}, "the road of the script-message page")


if __name__ == "__main__":
    main(run)
