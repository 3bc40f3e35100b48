// The two-letter language the page sees first (window.__MV_BOOT_LANG).
#pragma once

#include <functional>
#include <string>

namespace shell {

using EnvLookup = std::function<const char*(const char* name)>;

// For LC_ALL, LC_MESSAGES, LANG in this order: skip it when unset or not
// valid UTF-8; take the value up to the first "_", ".", "-" or "@", lower-case
// it (Unicode); the first result of exactly two bytes wins. Else empty.
std::string boot_language_from(const EnvLookup& lookup);

// The same over the process environment.
std::string boot_language();

}  // namespace shell
