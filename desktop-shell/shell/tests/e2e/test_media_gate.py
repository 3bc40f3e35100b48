"""The media-permission gate: a page on the start address's host may use
the microphone and geolocation; after it has navigated to another host the
same page may not; notifications are refused on every host."""

import urllib.parse

import shell_session
from harness import testing
from harness.testing import check, check_equal

# geolocation error codes
PERMISSION_DENIED, POSITION_UNAVAILABLE, TIMEOUT = 1, 2, 3


def wait_event(stub, event, host):
    return stub.wait_report(lambda r: r.body.get("event") == event and r.host == host, 60).body


def ask_for_notifications(sb, window, stub, host):
    # The browser asks only after a user's click; the button fills the page.
    sb.display.click(window, window.width // 2, window.height // 2)
    result = wait_event(stub, "notification", host)["notification"]
    check_equal(result, {"outcome": "denied"}, f"notification permission on {host}")


def run(sb, config, _case):
    stub = sb.start_stub(config.pages_dir)
    elsewhere = f"https://{config.sibling_host}/permissions.html"
    address = (f"https://{config.platform_host}/permissions.html?next="
               + urllib.parse.quote(elsewhere, safe=""))
    shell = shell_session.start(sb, [config.shell, address], "shell", {"LANG": "en_US.UTF-8"},
                                {"MOVEK_SHARED_SIGNIN": "0"})
    window = shell_session.main_window(sb, shell)

    own = wait_event(stub, "permissions", config.platform_host)
    check_equal(own["microphone"], {"outcome": "granted"}, "microphone on the start host")
    check(own["geolocation"].get("code") in (POSITION_UNAVAILABLE, TIMEOUT),
          f"geolocation on the start host was not allowed: {own['geolocation']}")
    ask_for_notifications(sb, window, stub, config.platform_host)

    other = wait_event(stub, "permissions", config.sibling_host)
    check_equal(other["microphone"].get("name"), "NotAllowedError",
                f"microphone on another host ({other['microphone']})")
    check_equal(other["geolocation"].get("code"), PERMISSION_DENIED,
                f"geolocation on another host ({other['geolocation']})")
    ask_for_notifications(sb, window, stub, config.sibling_host)
    shell_session.close_and_expect_success(sb, window, shell)


if __name__ == "__main__":
    testing.main(run, audio=True)
