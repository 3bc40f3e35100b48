// The label of a further window: only the ASCII letters, digits, "_" and "-"
// of the page's label, in order, at most 48 of them; "movek-game" when none
// is kept (or no label was given).
#pragma once

#include <string>
#include <string_view>

namespace shell {

inline constexpr std::string_view kDefaultGameLabel = "movek-game";
inline constexpr std::size_t kLongestWindowLabel = 48;

std::string open_window_label(const std::string* requested);

}  // namespace shell
