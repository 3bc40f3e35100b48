// The start address: the first argument when it is an https address on the
// panel's host, else the built-in panel address.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace shell {

// `candidate` is accepted when it is valid UTF-8, parses as an absolute URL
// (WHATWG), has the scheme "https" and a host equal to the host of `panel`
// (as the parser serialises them); port, user information, path, query and
// fragment are not compared. Accepted: the candidate byte for byte.
// Otherwise (or without a candidate): `panel`.
std::string choose_start_address(std::optional<std::string_view> candidate, std::string_view panel);

// The first argument after the program name, if any.
std::optional<std::string_view> first_argument(std::span<char* const> args);

}  // namespace shell
