// Clean-up of parser input before the state machine sees it.
#pragma once

#include <string>
#include <string_view>

namespace urlkit::detail {

// Removes tabs and newlines (and, when `trim`, leading and trailing C0
// controls and spaces) and replaces ill-formed UTF-8 with U+FFFD. Returns
// `input` itself when nothing changes, else a view of `storage`.
std::string_view prepare_input(std::string_view input, bool trim, std::string& storage);

}  // namespace urlkit::detail
