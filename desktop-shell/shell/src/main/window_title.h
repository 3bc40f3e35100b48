// The main window's title in the desktop's language.
#pragma once

#include <string>

namespace shell {

// The Persian title when the locale prefers Persian, else "Kavels & Ventra".
// Reads the environment on every call.
std::string localized_window_title();

std::string window_title_for(bool prefers_persian);

}  // namespace shell
