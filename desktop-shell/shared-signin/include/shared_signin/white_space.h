// Unicode text helpers for callers of the library that read outside text
// (environment variables, page arguments) by the same rules as the library.
#pragma once

#include <string_view>

namespace shared_signin {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8_text(std::string_view bytes);

// `text` without the characters of the Unicode White_Space property at both
// ends. Bytes that are not well-formed UTF-8 are never white space.
std::string_view trim_white_space(std::string_view text);

}  // namespace shared_signin
