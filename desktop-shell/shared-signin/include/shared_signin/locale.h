// Whether the desktop language is Persian (for the main window's title).
#pragma once

#include <string_view>

namespace shared_signin {

// Reads LANGUAGE, LC_ALL, LC_MESSAGES and LANG on every call.
bool locale_prefers_persian();

// "fa", "fas", "per", "pes" or "prs" (ASCII case-insensitive) before the first
// '-', '.', '@' or '_' of the trimmed text.
bool is_persian_language_tag(std::string_view text);

}  // namespace shared_signin
