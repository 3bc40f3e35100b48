// What a user id, a refresh token and a whole record may hold.
#include <algorithm>

#include "shared_signin/clock.h"
#include "shared_signin/record.h"

namespace shared_signin {
namespace {

// Compares ranges directly, so unlike std::isalnum the answer does not depend on the locale, and a
// negative char is simply refused.
bool is_ascii_alnum(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool is_user_id_char(char c) { return is_ascii_alnum(c) || c == '_' || c == '-'; }

bool is_token_char(char c) {
  switch (c) {
    case '+': case '-': case '.': case '/': case '=': case '_': case '~':
      return true;
    default:
      return is_ascii_alnum(c);
  }
}

}  // namespace

// The size counts bytes, which equal characters here because only ASCII passes: 64 are accepted,
// 65 are not.
bool is_valid_user_id(std::string_view text) {
  return !text.empty() && text.size() <= 64 &&
         std::all_of(text.begin(), text.end(), is_user_id_char);
}

// True for empty text, since there is no character to refuse; is_valid_refresh_token adds the
// length bounds.
bool has_only_token_chars(std::string_view text) {
  return std::all_of(text.begin(), text.end(), is_token_char);
}

bool is_valid_refresh_token(std::string_view text) {
  return text.size() >= 16 && text.size() <= 4096 && has_only_token_chars(text);
}

// updated_at is not checked, so a record read from the three-element array form, which has none,
// can still pass.
bool is_valid_shared_record(const SharedRecord& record) {
  return record.v == RECORD_VERSION && is_valid_user_id(record.user_id) &&
         is_valid_refresh_token(record.refresh_token);
}

std::optional<SharedRecord> make_shared_record(std::string_view user_id,
                                               std::string_view refresh_token) {
  if (!is_valid_user_id(user_id) || !is_valid_refresh_token(refresh_token)) return std::nullopt;
  return SharedRecord{RECORD_VERSION, std::string(user_id), std::string(refresh_token), now_ms()};
}

}  // namespace shared_signin
