// The built-in panel address: the default start address, and the host that
// decides which pages are the application's own.
#pragma once

#include <string_view>

#include "movek/build_config.h"

namespace shell {

inline constexpr std::string_view PANEL_ADDRESS = movek::config::kPanelAddress;

}  // namespace shell
