// Origin patterns of the access table: a URL pattern written as a constructor
// string that names a scheme and a host, such as "https://app.example.com" or
// "https://*.example.com".
//
// A pathname that is missing, empty or "/" becomes "*", and so does a missing
// or empty search or hash; a host named without a port gets the empty port,
// which matches only the scheme's default port. So "https://" + host matches
// every address on that host over https on the default port, and
// "https://*." + domain every host that ends in "." + domain (not the domain
// itself).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "urlkit/url_pattern.h"

namespace urlkit {

// nullopt for text that is not a valid pattern (`error` gets the reason).
std::optional<UrlPattern> compile_origin_pattern(std::string_view text, std::string* error = nullptr);

}  // namespace urlkit
