// The shared sign-in record that every desktop app of the makers reads and
// writes as JSON text in the secret store.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace shared_signin {

// The only record version written and accepted.
inline constexpr std::uint8_t RECORD_VERSION = 1;

struct SharedRecord {
  std::uint8_t v = RECORD_VERSION;
  std::string user_id;        // 1..64 bytes of [A-Za-z0-9_-]
  std::string refresh_token;  // 16..4096 bytes of [A-Za-z0-9+-./=_~]
  std::int64_t updated_at = 0;  // Unix milliseconds; 0 when the text had none

  friend bool operator==(const SharedRecord&, const SharedRecord&) = default;
};

bool is_valid_user_id(std::string_view text);
// Every byte is an ASCII letter, digit or one of "+-./=_~" (any length).
bool has_only_token_chars(std::string_view text);
bool is_valid_refresh_token(std::string_view text);
// v is RECORD_VERSION and both texts pass their tests; updated_at is free.
bool is_valid_shared_record(const SharedRecord& record);

// A valid record stamped with now_ms(), or nothing when a text is invalid.
std::optional<SharedRecord> make_shared_record(std::string_view user_id,
                                               std::string_view refresh_token);

// The compact form {"v":1,"user_id":"...","refresh_token":"...","updated_at":N}.
std::string shared_record_to_json(const SharedRecord& record);

// Reads stored text (an object in any member order, or an array of three or
// four elements); nothing unless it is well-formed and the record is valid.
std::optional<SharedRecord> parse_shared_record(std::string_view text);

}  // namespace shared_signin
