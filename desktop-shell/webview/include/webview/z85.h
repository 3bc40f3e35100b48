// Z85 (ZeroMQ RFC 32): every 4 bytes, read as a big-endian 32-bit number,
// become 5 printable characters, most significant first.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace webview {

// nullopt when the input length is not a multiple of 4.
std::optional<std::string> z85_encode(std::span<const std::uint8_t> bytes);

}  // namespace webview
