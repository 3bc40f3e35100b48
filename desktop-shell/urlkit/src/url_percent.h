// Percent-encoding and -decoding helpers shared by the URL parser's parts.
#pragma once

#include <string>
#include <string_view>

#include "urlkit/url.h"

namespace urlkit::detail {

// True when byte `c` belongs to `set`; every byte of a non-ASCII code point
// (0x80 and above) belongs to every set.
bool in_encode_set(unsigned char c, EncodeSet set);

// Appends `c`, percent-encoded when it is in `set`.
inline void append_encoded_byte(std::string& out, unsigned char c, EncodeSet set) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    if (in_encode_set(c, set)) {
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    } else {
        out += static_cast<char>(c);
    }
}

void append_encoded(std::string& out, std::string_view input, EncodeSet set, bool space_as_plus = false);

inline bool is_ascii_hex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
inline int hex_value(char c) {
    if (c <= '9') return c - '0';
    return (c | 0x20) - 'a' + 10;
}

// The standard's percent-decode over bytes: "%XX" becomes that byte, any
// other "%" stays as it is.
std::string percent_decode(std::string_view input);

}  // namespace urlkit::detail
