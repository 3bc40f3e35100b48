#include "shared_signin/white_space.h"

#include "text/unicode_text.h"
#include "url/unicode_space.h"

namespace shared_signin {

bool is_valid_utf8_text(std::string_view bytes) { return text::is_valid_utf8(bytes); }

std::string_view trim_white_space(std::string_view text) { return detail::trim_unicode_space(text); }

}  // namespace shared_signin
