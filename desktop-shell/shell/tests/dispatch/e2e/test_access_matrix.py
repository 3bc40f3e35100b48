"""The access table in real windows: window labels against page origins,
for an own command, a built-in query, a tray command and a granted name
without a body. The windows are the test host's (the real manifest, access
check and dispatcher); the pages come over real HTTPS from the sandbox."""

import dataclasses

from dispatch_sandbox import FOREIGN_HOST, OTHER_HTTPS_PORT, main
from host_plan import Step, err, ok, refused

LABELS = ["main", "movek-battle-x", "movek-battle-", "private-y", "movek-game", "Main"]
COVERED_LABELS = {"main", "movek-battle-x", "movek-battle-", "private-y"}


@dataclasses.dataclass(frozen=True)
class Origin:
    name: str
    url: str
    covered: bool    # the table grants it
    trusted: bool    # the application's own page (in the window "main")


def origins(config):
    page = "/probe.html?from=matrix"
    return [
        Origin("local page", "app://localhost/index.html", True, False),
        Origin("platform host", f"https://{config.platform_host}{page}", True, True),
        Origin("sibling host", f"https://{config.sibling_host}{page}", True, False),
        Origin("deeper subdomain", f"https://{config.platform_subdomain}{page}", True, False),
        Origin("other subdomain", f"https://{config.other_subdomain}{page}", True, False),
        Origin("registered domain", f"https://{config.registered_domain}{page}", False, False),
        Origin("http platform host", f"http://{config.platform_host}{page}", False, False),
        Origin("other port", f"https://{config.platform_host}:{OTHER_HTTPS_PORT}{page}", False, False),
        Origin("foreign host", f"https://{FOREIGN_HOST}{page}", False, False),
    ]


def expected(command, label, origin):
    """What a page in the window `label` on `origin` gets for `command`."""
    if label not in COVERED_LABELS or not origin.covered:
        return refused(command)
    return {
        "movek_app_ready": ok(None) if label == "main" and origin.trusted
        else err("ready: not the application's own page"),
        "plugin:app|version": ok("1.0.0"),
        "plugin:tray|new": err("plugin tray not found"),
        "zolf_devtools": err("Command zolf_devtools not found"),
    }[command]


def run(ctx):
    steps = []
    for label in LABELS:
        for origin in origins(ctx.config):
            step = Step(label, origin.url)
            for command in ("movek_app_ready", "plugin:app|version", "plugin:tray|new", "zolf_devtools"):
                step.call(command, {}, expected(command, label, origin))
            steps.append(step)
    ctx.check_steps(steps)


if __name__ == "__main__":
    main(run)
