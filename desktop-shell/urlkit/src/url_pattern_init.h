// URLPatternInit processing: fills components from a base URL, strips the
// ":" "?" "#" decoration, and canonicalises the parts of an input ("url").
#pragma once

#include <string>

#include "urlkit/url_pattern.h"

namespace urlkit::pattern {

enum class InitType { Pattern, Url };

// Throws PatternError (a bad base URL, a component that does not canonicalise).
// For InitType::Url every component of the result is set (empty by default).
UrlPatternInit process_init(const UrlPatternInit& init, InitType type);

std::string escape_pattern_text(const std::string& text);  // escape_pattern_string for UTF-8

}  // namespace urlkit::pattern
