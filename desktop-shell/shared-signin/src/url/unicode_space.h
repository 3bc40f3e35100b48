// Trimming of Unicode white space (the White_Space property) from UTF-8 text.
#pragma once

#include <string_view>

namespace shared_signin::detail {

// `text` without the white-space characters at both ends. Bytes that are not
// well-formed UTF-8 are never white space.
std::string_view trim_unicode_space(std::string_view text);

}  // namespace shared_signin::detail
