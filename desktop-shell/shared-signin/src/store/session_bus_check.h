// Whether the user has a D-Bus session bus to talk to: $DBUS_SESSION_BUS_ADDRESS,
// else the socket $XDG_RUNTIME_DIR/bus. Checked before every connection so
// that GLib never falls back to starting a bus of its own.
#pragma once

#include <string>

#include "shared_signin/expected.h"

namespace shared_signin {

Expected<void, std::string> check_session_bus();

}  // namespace shared_signin
