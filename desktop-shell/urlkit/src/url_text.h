// Small character and text helpers for the URL parser.
#pragma once

#include <string>
#include <string_view>

namespace urlkit::detail {

inline bool is_ascii_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }
inline bool is_ascii_alphanumeric(char c) { return is_ascii_alpha(c) || is_ascii_digit(c); }
inline char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
inline bool is_c0_control_or_space(char c) { return static_cast<unsigned char>(c) <= 0x20; }
inline bool is_tab_or_newline(char c) { return c == '\t' || c == '\n' || c == '\r'; }

inline bool is_ascii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

inline bool equals_ascii_ci(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (ascii_lower(text[i]) != lower[i]) return false;
    return true;
}

// True when `text` is well-formed UTF-8.
bool is_valid_utf8(std::string_view text);

// `text` decoded as UTF-8 and encoded again: every ill-formed sequence
// becomes U+FFFD, as a decoder with replacement does it.
std::string to_valid_utf8(std::string_view text);

}  // namespace urlkit::detail
