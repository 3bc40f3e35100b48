// Text helpers shared by the URL Pattern code: code point conversion, the
// error type that every stage throws, and the name code point test.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace urlkit::pattern {

// Thrown wherever construction or canonicalisation must fail; the public API
// turns it into nullopt plus the message.
struct PatternError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// UTF-8 to code points; an ill-formed sequence becomes U+FFFD, as a JavaScript
// string would be converted to a scalar value string.
std::u32string to_code_points(std::string_view utf8);
std::string to_utf8(std::u32string_view code_points);
void append_utf8(std::string& out, char32_t c);

// JavaScript identifier rules for group names: ID_Start, "$" and "_" first;
// ID_Continue, "$", ZWNJ and ZWJ after that.
bool is_name_code_point(char32_t c, bool first);

inline bool is_ascii_digit(char32_t c) {
    return c >= '0' && c <= '9';
}
inline bool is_ascii_alpha(char32_t c) {
    return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
}
inline bool is_ascii_hex_digit(char32_t c) {
    return is_ascii_digit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f');
}

}  // namespace urlkit::pattern
