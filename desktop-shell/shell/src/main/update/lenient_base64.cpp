#include "lenient_base64.h"

#include <array>

namespace shell {

namespace {

constexpr std::uint8_t kSkip = 0xFE, kEnd = 0xFD, kBad = 0xFF;

constexpr std::array<std::uint8_t, 256> make_table() {
    std::array<std::uint8_t, 256> table{};
    for (auto& entry : table) entry = kBad;
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
    }
    for (unsigned char c : {'\t', '\n', '\r', ' '}) table[c] = kSkip;
    table['='] = kEnd;
    return table;
}

constexpr std::array<std::uint8_t, 256> kTable = make_table();

}  // namespace

std::ptrdiff_t decode_lenient_base64(std::string_view text, std::uint8_t* out) {
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = in + text.size();
    std::uint8_t* const start = out;
    std::uint32_t pending = 0;
    int pending_bits = 0;

    while (in < end) {
        // On a group boundary, whole groups of four symbols go three bytes at a time.
        if (pending_bits == 0) {
            while (end - in >= 4) {
                const std::uint8_t a = kTable[in[0]], b = kTable[in[1]], c = kTable[in[2]], d = kTable[in[3]];
                if ((a | b | c | d) & 0xC0) break;
                const std::uint32_t bits =
                    (std::uint32_t{a} << 18) | (std::uint32_t{b} << 12) | (std::uint32_t{c} << 6) | d;
                out[0] = static_cast<std::uint8_t>(bits >> 16);
                out[1] = static_cast<std::uint8_t>(bits >> 8);
                out[2] = static_cast<std::uint8_t>(bits);
                out += 3;
                in += 4;
            }
            if (in == end) break;
        }
        // Otherwise one byte: a symbol, white space, the end mark or a fault.
        const std::uint8_t value = kTable[*in++];
        if (value < 64) {
            pending = (pending << 6) | value;
            pending_bits += 6;
            if (pending_bits >= 8) {
                pending_bits -= 8;
                *out++ = static_cast<std::uint8_t>(pending >> pending_bits);
                pending &= (1u << pending_bits) - 1;
            }
        } else if (value == kEnd) {
            break;
        } else if (value != kSkip) {
            return -1;
        }
    }
    return out - start;
}

}  // namespace shell
