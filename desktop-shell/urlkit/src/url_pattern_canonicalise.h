// Canonicalisation of URL component text, as the URL parser would write it;
// used for fixed text in patterns and for the parts of an input. Each
// function throws PatternError when the URL parser would fail.
#pragma once

#include <string>

namespace urlkit::pattern {

std::string canonicalise_protocol(const std::string& value);
std::string canonicalise_username(const std::string& value);
std::string canonicalise_password(const std::string& value);
std::string canonicalise_hostname(const std::string& value);
std::string canonicalise_ipv6_hostname(const std::string& value);
// `protocol` is the scheme whose default port becomes the empty port; empty
// when no scheme is known.
std::string canonicalise_port(const std::string& value, const std::string& protocol = "");
std::string canonicalise_pathname(const std::string& value);
std::string canonicalise_opaque_pathname(const std::string& value);
std::string canonicalise_search(const std::string& value);
std::string canonicalise_hash(const std::string& value);

bool is_special_scheme(const std::string& scheme);

}  // namespace urlkit::pattern
