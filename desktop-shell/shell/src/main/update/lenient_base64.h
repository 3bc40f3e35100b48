// The update chunks' base64 reader (standard alphabet A-Z, a-z, 0-9, "+",
// "/"), lenient in what pages and their libraries tend to send:
//   - tab, line feed, carriage return and space are skipped anywhere;
//   - the first "=" ends the data (whatever follows is ignored);
//   - any other byte fails the whole text;
//   - bits left over at the end are dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace shell {

// The most bytes `text` can decode to.
constexpr std::size_t lenient_base64_capacity(std::size_t text_length) { return text_length / 4 * 3 + 3; }

// Decodes `text` into `out`, which holds at least
// lenient_base64_capacity(text.size()) bytes; returns the number written, or
// -1 when the text holds a byte outside the alphabet (before any "=").
std::ptrdiff_t decode_lenient_base64(std::string_view text, std::uint8_t* out);

}  // namespace shell
