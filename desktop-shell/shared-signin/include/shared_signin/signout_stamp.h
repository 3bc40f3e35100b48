// The sign-out stamp: "signed-out-at" in the store directory holds the Unix
// milliseconds of the latest sign-out everywhere.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace shared_signin {

// The stamp, or 0 when the file is missing, unreadable or not a number
// (also when the directory is a symbolic link or belongs to another user).
std::int64_t read_signed_out_at(const std::filesystem::path& dir);

// Writes max(now_ms(), old stamp + 1). Call it under the device lock.
// Every failure is ignored.
void write_signed_out_at(const std::filesystem::path& dir);

// The reader's rule over a file's bytes: UTF-8, trimmed of white space, an
// optional sign and decimal digits within 64 bits; anything else gives 0.
std::int64_t parse_signed_out_at(std::string_view text);

}  // namespace shared_signin
