// IPv4 and IPv6 addresses in hosts: the URL standard's lenient number forms
// and the canonical serialisations.
#include <algorithm>
#include <cstdio>

#include "url_host.h"
#include "url_percent.h"
#include "url_text.h"

namespace urlkit::detail {
namespace {

// Turns the text of numeric hosts into integers and writes integers back in one canonical form.
// For IPv4 the text is split at dots, a shared number reader finds each part's radix, and the
// parts are packed into 32 bits. For IPv6 one pass fills eight 16-bit pieces, hands a dotted tail
// to a stricter decimal reader that advances the same position and piece index, and at the end
// moves the pieces behind "::" to the back. The parsers answer malformed text with an empty
// optional or false, and the serialisers append to the caller's string without clearing it.
constexpr std::uint64_t kTooLarge = std::uint64_t{1} << 40;  // saturates beyond any valid part

// One dot-separated part: decimal, "0x" hexadecimal or "0" octal. Values
// saturate at kTooLarge, which every caller rejects.
std::optional<std::uint64_t> parse_ipv4_number(std::string_view input) {
    // An empty part, as in "1..2", is no number, so parse_ipv4 refuses the whole input.
    if (input.empty()) return std::nullopt;
    int radix = 10;
    if (input.size() >= 2 && input[0] == '0' && (input[1] == 'x' || input[1] == 'X')) {
        // Nothing need follow the prefix: "0x" alone reads as 0.
        input.remove_prefix(2);
        radix = 16;
    } else if (input.size() >= 2 && input[0] == '0') {
        // A lone "0" is too short for this branch and stays decimal. "010" reads as 8, and "08"
        // fails because 8 is no octal digit.
        input.remove_prefix(1);
        radix = 8;
    }
    std::uint64_t value = 0;
    for (char c : input) {
        int digit;
        if (radix == 16 && is_ascii_hex(c)) {
            digit = hex_value(c);
        } else if (c >= '0' && c < '0' + std::min(radix, 10)) {
            digit = c - '0';
        } else {
            return std::nullopt;
        }
        // Clamping after each digit keeps the next product far below 64 bits, however long the
        // input is.
        value = std::min(value * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(digit), kTooLarge);
    }
    return value;
}

// The last dot-separated part, ignoring one trailing dot.
std::string_view last_part(std::string_view input) {
    if (!input.empty() && input.back() == '.') input.remove_suffix(1);
    std::size_t dot = input.rfind('.');
    return dot == std::string_view::npos ? input : input.substr(dot + 1);
}

}  // namespace

bool ends_in_a_number(std::string_view input) {
    std::string_view last = last_part(input);
    if (last.empty()) return false;
    // Digits alone are enough, even where the number reader would fail: "09" is bad octal but
    // still counts as a number here.
    if (std::all_of(last.begin(), last.end(), is_ascii_digit)) return true;
    return parse_ipv4_number(last).has_value();
}

std::optional<std::uint32_t> parse_ipv4(std::string_view input) {
    if (!input.empty() && input.back() == '.' && input.size() > 1) input.remove_suffix(1);
    std::uint64_t numbers[4];
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = input.find('.', start);
        std::string_view part = input.substr(start, dot == std::string_view::npos ? dot : dot - start);
        // Checked before the part is stored, so a fifth part fails instead of writing past
        // numbers[3].
        if (count == 4) return std::nullopt;
        std::optional<std::uint64_t> number = parse_ipv4_number(part);
        if (!number) return std::nullopt;
        numbers[count++] = *number;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    for (std::size_t i = 0; i + 1 < count; ++i)
        if (numbers[i] > 255) return std::nullopt;
    std::uint64_t last = numbers[count - 1];
    // The last part fills all the bytes that the earlier ones leave free: up to 2^24 - 1 after one
    // part, up to 255 after three. "1.256" therefore becomes 1.0.1.0. A saturated value is above
    // the largest limit, 2^32, and fails here too.
    if (last >= (std::uint64_t{1} << (8 * (5 - count)))) return std::nullopt;
    std::uint64_t address = last;
    for (std::size_t i = 0; i + 1 < count; ++i) address += numbers[i] << (8 * (3 - i));
    return static_cast<std::uint32_t>(address);
}

void serialize_ipv4(std::uint32_t address, std::string& out) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += std::to_string((address >> shift) & 0xFF);
        if (shift != 0) out += '.';
    }
}

namespace {

// The dotted IPv4 tail of an IPv6 address ("::ffff:1.2.3.4"), written into
// two pieces from `piece` on.
bool parse_ipv4_in_ipv6(std::string_view input, std::size_t& pointer, Ipv6Address& address, std::size_t& piece) {
    int numbers_seen = 0;
    while (pointer < input.size()) {
        if (numbers_seen > 0) {
            if (input[pointer] != '.' || numbers_seen >= 4) return false;
            ++pointer;
        }
        // A dot must be followed by a digit, so "1.2.3." fails.
        if (pointer >= input.size() || !is_ascii_digit(input[pointer])) return false;
        // -1 means no digit read yet, which keeps a plain "0" apart from a leading zero: "0"
        // passes, "01" fails at its second digit.
        int value = -1;
        while (pointer < input.size() && is_ascii_digit(input[pointer])) {
            int digit = input[pointer] - '0';
            if (value == 0) return false;  // no leading zeros
            value = value < 0 ? digit : value * 10 + digit;
            if (value > 255) return false;
            ++pointer;
        }
        // Two decimal numbers share a piece, high byte first: "1.2" gives 1 * 0x100 + 2 = 0x0102.
        address[piece] = static_cast<std::uint16_t>(address[piece] * 0x100 + value);
        ++numbers_seen;
        if (numbers_seen == 2 || numbers_seen == 4) ++piece;
    }
    return numbers_seen == 4;
}

}  // namespace

std::optional<Ipv6Address> parse_ipv6(std::string_view input) {
    Ipv6Address address{};
    std::size_t piece = 0;
    std::optional<std::size_t> compress;
    std::size_t pointer = 0;
    if (!input.empty() && input[0] == ':') {
        if (input.size() < 2 || input[1] != ':') return std::nullopt;
        pointer = 2;
        // The "::" takes one piece itself, left at zero; compress is the index of the piece after
        // it.
        compress = ++piece;
    }
    while (pointer < input.size()) {
        if (piece == 8) return std::nullopt;
        if (input[pointer] == ':') {
            if (compress) return std::nullopt;
            ++pointer;
            compress = ++piece;
            continue;
        }
        unsigned value = 0;
        std::size_t length = 0;
        while (length < 4 && pointer < input.size() && is_ascii_hex(input[pointer])) {
            value = value * 16 + static_cast<unsigned>(hex_value(input[pointer]));
            ++pointer;
            ++length;
        }
        if (pointer < input.size() && input[pointer] == '.') {
            // The dotted tail needs two pieces, so it can start at piece 6 at the latest.
            if (length == 0 || piece > 6) return std::nullopt;
            // These digits were read as hexadecimal; step back so that they are read again as
            // decimal.
            pointer -= length;
            if (!parse_ipv4_in_ipv6(input, pointer, address, piece)) return std::nullopt;
            break;
        }
        if (pointer < input.size() && input[pointer] == ':') {
            ++pointer;
            // A single colon at the end, as in "1:2:", promises a piece that does not come.
            if (pointer >= input.size()) return std::nullopt;
        } else if (pointer < input.size()) {
            return std::nullopt;
        }
        address[piece++] = static_cast<std::uint16_t>(value);
    }
    if (compress) {
        std::size_t swaps = piece - *compress;
        piece = 7;
        // Swaps the pieces read after "::" to the end, last one first, which leaves zeros in the
        // gap. For "1::2", compress is 2 and piece 3, so one swap moves the 2 from index 2 to
        // index 7.
        while (piece != 0 && swaps > 0) {
            std::swap(address[piece], address[*compress + swaps - 1]);
            --piece;
            --swaps;
        }
    } else if (piece != 8) {
        return std::nullopt;
    }
    return address;
}

void serialize_ipv6(const Ipv6Address& address, std::string& out) {
    // The first longest run of two or more zero pieces is written "::".
    std::size_t compress = 8, best_length = 1;
    for (std::size_t i = 0; i < 8;) {
        std::size_t end = i;
        while (end < 8 && address[end] == 0) ++end;
        // Strictly greater, so the earlier of two equal runs wins; starting from 1 keeps a single
        // zero piece as "0".
        if (end - i > best_length) {
            compress = i;
            best_length = end - i;
        }
        i = end == i ? i + 1 : end;
    }
    out += '[';
    for (std::size_t i = 0; i < 8; ++i) {
        if (i == compress) {
            // Behind another piece one colon is already written, so only the second is added.
            out += i == 0 ? "::" : ":";
            i += best_length - 1;
            continue;
        }
        char piece[8];
        std::snprintf(piece, sizeof piece, "%x", address[i]);
        out += piece;
        if (i != 7) out += ':';
    }
    out += ']';
}

}  // namespace urlkit::detail
