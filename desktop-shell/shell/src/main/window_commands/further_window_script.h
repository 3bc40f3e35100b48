// The main-frame script of a further window: the panel address global (always
// the built-in panel address), then the shell's page script. No boot language.
#pragma once

#include <string>
#include <string_view>

namespace shell {

std::string further_window_init_script(std::string_view panel_address, std::string_view page_script);

}  // namespace shell
