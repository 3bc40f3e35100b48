// Reads a pattern written as one string ("https://*.example.com/:path*?q#h")
// into its components.
#pragma once

#include <string_view>

#include "urlkit/url_pattern.h"

namespace urlkit::pattern {

// Throws PatternError. A host named without a port gets the empty port.
UrlPatternInit parse_constructor_string(std::string_view input);

}  // namespace urlkit::pattern
