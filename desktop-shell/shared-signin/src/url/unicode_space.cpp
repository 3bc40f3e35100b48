#include "url/unicode_space.h"

#include <cstddef>
#include <cstdint>

namespace shared_signin::detail {
namespace {

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

// Every White_Space character is at most three bytes long in UTF-8.
constexpr std::size_t kMaxSpaceBytes = 3;

// Decodes the well-formed UTF-8 character that fills `bytes` exactly, or
// returns a value that is no character.
char32_t decode_exactly(std::string_view bytes) {
  constexpr char32_t kNone = 0xFFFFFFFF;
  const auto lead = static_cast<std::uint8_t>(bytes[0]);
  std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 0;
  if (length == 0 || length != bytes.size()) return kNone;
  if (length == 1) return lead;
  char32_t c = lead & (length == 2 ? 0x1F : 0x0F);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<std::uint8_t>(bytes[i]);
    if ((next >> 6) != 0x2) return kNone;
    c = (c << 6) | (next & 0x3F);
  }
  const bool overlong = (length == 2 && c < 0x80) || (length == 3 && c < 0x800);
  return overlong ? kNone : c;
}

// Length of the white-space character at the start of `text`, or 0.
std::size_t leading_space(std::string_view text) {
  for (std::size_t n = 1; n <= kMaxSpaceBytes && n <= text.size(); ++n) {
    if (is_white_space(decode_exactly(text.substr(0, n)))) return n;
  }
  return 0;
}

// Length of the white-space character at the end of `text`, or 0.
std::size_t trailing_space(std::string_view text) {
  for (std::size_t n = 1; n <= kMaxSpaceBytes && n <= text.size(); ++n) {
    if (is_white_space(decode_exactly(text.substr(text.size() - n)))) return n;
  }
  return 0;
}

}  // namespace

std::string_view trim_unicode_space(std::string_view text) {
  while (std::size_t n = leading_space(text)) text.remove_prefix(n);
  while (std::size_t n = trailing_space(text)) text.remove_suffix(n);
  return text;
}

}  // namespace shared_signin::detail
