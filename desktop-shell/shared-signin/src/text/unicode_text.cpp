#include "text/unicode_text.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace shared_signin::text {
namespace {

// Characters with the Unicode White_Space property.
constexpr std::array<char32_t, 25> kWhiteSpace = {
    0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x0020, 0x0085, 0x00A0, 0x1680,
    0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008,
    0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};

bool is_white_space(char32_t c) {
  return std::find(kWhiteSpace.begin(), kWhiteSpace.end(), c) != kWhiteSpace.end();
}

bool is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Length of the sequence that starts with `lead`, 0 when no sequence does.
std::size_t sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Decodes the valid sequence at `pos` of valid UTF-8 text.
char32_t decode_at(std::string_view s, std::size_t pos, std::size_t len) {
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[pos + i]); };
  switch (len) {
    case 1: return b(0);
    case 2: return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3: return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    default:
      return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) |
             (b(3) & 0x3F);
  }
}

// Start of the character that ends just before `end` in valid UTF-8 text.
std::size_t previous_start(std::string_view s, std::size_t end) {
  std::size_t pos = end - 1;
  while (pos > 0 && is_continuation(static_cast<unsigned char>(s[pos]))) --pos;
  return pos;
}

}  // namespace

bool is_valid_utf8(std::string_view s) {
  std::size_t pos = 0;
  while (pos < s.size()) {
    const auto lead = static_cast<unsigned char>(s[pos]);
    const std::size_t len = sequence_length(lead);
    if (len == 0 || pos + len > s.size()) return false;
    for (std::size_t i = 1; i < len; ++i) {
      if (!is_continuation(static_cast<unsigned char>(s[pos + i]))) return false;
    }
    const char32_t c = decode_at(s, pos, len);
    const bool overlong = (len == 3 && c < 0x800) || (len == 4 && c < 0x10000);
    const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    if (overlong || surrogate || c > 0x10FFFF) return false;
    pos += len;
  }
  return true;
}

std::string_view trim_white_space(std::string_view s) {
  std::size_t begin = 0;
  while (begin < s.size()) {
    const std::size_t len = sequence_length(static_cast<unsigned char>(s[begin]));
    if (len == 0 || !is_white_space(decode_at(s, begin, len))) break;
    begin += len;
  }
  std::size_t end = s.size();
  while (end > begin) {
    const std::size_t start = previous_start(s, end);
    if (!is_white_space(decode_at(s, start, end - start))) break;
    end = start;
  }
  return s.substr(begin, end - begin);
}

}  // namespace shared_signin::text
