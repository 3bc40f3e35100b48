// The shell's own page script, run in the main frame of every shell window
// after the page globals.
#pragma once

#include <string_view>

namespace shell {

// The script text, the same for every window and every load.
std::string_view page_script();

}  // namespace shell
