// The host parser and its parts: domains, IPv4 and IPv6 addresses, opaque hosts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "urlkit/url.h"

namespace urlkit::detail {

// Parses `input` as a host and writes its serialisation to `out` (IPv6 with
// brackets). `is_opaque` is true for URLs whose scheme is not special.
// Returns false on failure.
bool parse_host(std::string_view input, bool is_opaque, HostKind& kind, std::string& out);

// Domain to ASCII into `out`; false on failure.
bool domain_to_ascii_into(std::string_view domain, bool be_strict, std::string& out);

bool is_forbidden_host_code_point(char c);
bool is_forbidden_domain_code_point(char c);

// The IPv4 side of the host parser.
bool ends_in_a_number(std::string_view input);
std::optional<std::uint32_t> parse_ipv4(std::string_view input);
void serialize_ipv4(std::uint32_t address, std::string& out);

// The IPv6 side (without the brackets).
using Ipv6Address = std::array<std::uint16_t, 8>;
std::optional<Ipv6Address> parse_ipv6(std::string_view input);
void serialize_ipv6(const Ipv6Address& address, std::string& out);

}  // namespace urlkit::detail
