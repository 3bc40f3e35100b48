/*
 * Judges from the environment and the file system whether a session bus can be expected, without
 * connecting to it. A non-empty bus address decides alone; otherwise the runtime directory must
 * hold a socket named "bus".
 */
#include "store/session_bus_check.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string_view>

namespace shared_signin {

Expected<void, std::string> check_session_bus() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
      address != nullptr && *address != '\0') {
    // Searches the whole text because an address may list several alternatives, and autolaunch can
    // be any of them.
    if (std::string_view(address).find("autolaunch:") != std::string_view::npos) {
      return Unexpected{std::string("secret store: the session bus address asks to start a bus")};
    }
    return {};
  }
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && *runtime != '\0') {
    const std::string socket = std::string(runtime) + "/bus";
    struct stat st {};
    if (::stat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) return {};
  }
  return Unexpected{std::string("secret store: no D-Bus session bus")};
}

}  // namespace shared_signin
