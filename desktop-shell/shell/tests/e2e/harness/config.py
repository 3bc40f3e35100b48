"""The build's values for the tests, read from the INI file that CMake
writes into the build tree (e2e.ini beside the tests' build folder)."""

import configparser
import dataclasses


@dataclasses.dataclass(frozen=True)
class BuildConfig:
    platform_host: str      # the host of the panel and the account service
    sibling_host: str       # the makers' sibling product
    registered_domain: str  # the platform's registered domain
    other_subdomain: str    # a further subdomain of the registered domain
    platform_subdomain: str  # a subdomain of the platform host itself
    panel_address: str      # the built-in start address
    title_en: str
    title_fa: str
    title_fallback: str     # the title of further windows opened without one
    shell: str              # the program under test
    bare_webview: str       # the benchmark's bare GTK + WebKitGTK program
    x11_tool: str
    pages_dir: str
    work_root: str          # where each run keeps its files (in the build tree)

    @property
    def hosts(self) -> list[str]:
        """Every name the sandbox maps to 127.0.0.1, the platform host first."""
        return [self.platform_host, self.sibling_host, self.other_subdomain,
                self.registered_domain, self.platform_subdomain]


def load(path: str) -> BuildConfig:
    parser = configparser.ConfigParser(interpolation=None)
    with open(path, encoding="utf-8") as f:
        parser.read_file(f)
    values = {}
    for section in parser.sections():
        values.update(parser[section])
    fields = {f.name for f in dataclasses.fields(BuildConfig)}
    missing = fields - values.keys()
    if missing:
        raise ValueError(f"{path} lacks {sorted(missing)}")
    return BuildConfig(**{k: v for k, v in values.items() if k in fields})
