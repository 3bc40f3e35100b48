/*
 * Checks text for well-formed UTF-8 and repairs it where it is not. Both public functions step
 * through the text with the same sequence reader, so text that passes the check comes out of the
 * repair unchanged. The check stops at the first bad sequence; the repair replaces it and goes on
 * behind it.
 */
#include "url_text.h"

namespace urlkit::detail {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed sequence that starts at text[i], or 0 when the
// bytes there are ill-formed; `consumed` gets how many bytes belong to the
// ill-formed part (at least 1), so that decoding can go on behind it.
std::size_t sequence_length(std::string_view text, std::size_t i, std::size_t& consumed) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    consumed = 1;
    if (lead < 0x80) return 1;
    std::size_t needed = 0;
    unsigned char lower = 0x80, upper = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        needed = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        needed = 2;
        // The narrower second-byte ranges rule out overlong forms, surrogates and values above
        // U+10FFFF.
        if (lead == 0xE0) lower = 0xA0;
        if (lead == 0xED) upper = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        needed = 3;
        if (lead == 0xF0) lower = 0x90;
        if (lead == 0xF4) upper = 0x8F;
    } else {
        return 0;
    }
    for (std::size_t seen = 1; seen <= needed; ++seen) {
        if (i + seen >= text.size()) {
            consumed = seen;
            return 0;
        }
        unsigned char next = byte(i + seen);
        if (next < lower || next > upper) {
            // The byte that did not fit is not consumed. E2 82 41 fails at seen = 2, so two bytes
            // become one U+FFFD and "A" is kept.
            consumed = seen;
            return 0;
        }
        // Only the second byte has special bounds; later ones take the full continuation range.
        lower = 0x80;
        upper = 0xBF;
    }
    return needed + 1;
}

}  // namespace

bool is_valid_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        std::size_t consumed = 0;
        std::size_t length = sequence_length(text, i, consumed);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string to_valid_utf8(std::string_view text) {
    std::string out;
    // The spare bytes allow for growth, as a single bad byte turns into three.
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size();) {
        std::size_t consumed = 0;
        std::size_t length = sequence_length(text, i, consumed);
        if (length == 0) {
            out += kReplacement;
            // consumed is at least 1, so the loop moves on even at a stray byte.
            i += consumed;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

}  // namespace urlkit::detail
