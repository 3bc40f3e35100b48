// Small text helpers shared by the stamp reader and the locale test.
#pragma once

#include <string_view>

namespace shared_signin::text {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8(std::string_view bytes);

// Removes characters with the Unicode White_Space property from both ends.
// `utf8` must be valid UTF-8.
std::string_view trim_white_space(std::string_view utf8);

}  // namespace shared_signin::text
