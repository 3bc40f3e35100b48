// Decompression of a whole brotli stream (RFC 7932) held in memory.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace shell::manifest {

// The decompressed bytes, or nullopt when `stream` is not one complete,
// valid brotli stream (truncated, corrupt, or followed by further bytes).
std::optional<std::vector<std::uint8_t>> brotli_decompress(std::span<const std::uint8_t> stream);

}  // namespace shell::manifest
