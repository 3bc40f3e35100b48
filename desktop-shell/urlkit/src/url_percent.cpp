/*
 * Percent-encodes text against a chosen set of bytes and decodes it again. The sets are lookup
 * tables for the ASCII range, built at compile time by adding characters to smaller sets; bytes
 * from 0x80 up count as members of all of them. Encoding copies unchanged stretches in one piece
 * and handles single bytes only where something must change.
 */
#include "url_percent.h"

#include <array>

namespace urlkit {
namespace detail {
namespace {

using Table = std::array<bool, 128>;

// Takes the table by value, so the base set stays as it was. The characters must be ASCII, since
// the table has 128 entries.
constexpr Table add(Table table, std::string_view chars) {
    for (char c : chars) table[static_cast<unsigned char>(c)] = true;
    return table;
}

constexpr Table c0_control_table() {
    Table table{};
    for (int c = 0; c < 0x20; ++c) table[c] = true;
    table[0x7F] = true;
    return table;
}

constexpr Table kC0Control = c0_control_table();
constexpr Table kFragment = add(kC0Control, " \"<>`");
// Starts from the control set and not from kFragment, so "`" is not in it.
constexpr Table kQuery = add(kC0Control, " \"#<>");
constexpr Table kSpecialQuery = add(kQuery, "'");
constexpr Table kPath = add(kQuery, "?^`{}");
constexpr Table kUserinfo = add(kPath, "/:;=@[\\]|");
// The only set with "%": here an existing "%20" becomes "%2520", while the other sets leave it
// alone.
constexpr Table kComponent = add(kUserinfo, "$%&+,");

const Table& table_of(EncodeSet set) {
    switch (set) {
        case EncodeSet::C0Control: return kC0Control;
        case EncodeSet::Fragment: return kFragment;
        case EncodeSet::Query: return kQuery;
        case EncodeSet::SpecialQuery: return kSpecialQuery;
        case EncodeSet::Path: return kPath;
        case EncodeSet::Userinfo: return kUserinfo;
        case EncodeSet::Component: return kComponent;
    }
    return kComponent;
}

}  // namespace

bool in_encode_set(unsigned char c, EncodeSet set) {
    // The range test must come first, as it keeps the table index below 128.
    return c >= 0x80 || table_of(set)[c];
}

void append_encoded(std::string& out, std::string_view input, EncodeSet set, bool space_as_plus) {
    const Table& table = table_of(set);
    std::size_t run_start = 0;
    for (std::size_t i = 0; i < input.size(); ++i) {
        auto c = static_cast<unsigned char>(input[i]);
        if (c < 0x80 && !table[c] && !(space_as_plus && c == ' ')) continue;
        out.append(input.substr(run_start, i - run_start));  // the plain run before this byte
        if (space_as_plus && c == ' ') {
            out += '+';
        } else {
            append_encoded_byte(out, c, set);
        }
        run_start = i + 1;
    }
    // Adds what follows the last changed byte, or the whole input when nothing changed.
    out.append(input.substr(run_start));
}

std::string percent_decode(std::string_view input) {
    std::string out;
    out.reserve(input.size());
    for (std::size_t i = 0; i < input.size(); ++i) {
        // An incomplete escape at the end stays as text: "%41%4" gives "A%4".
        if (input[i] == '%' && i + 2 < input.size() && is_ascii_hex(input[i + 1]) &&
            is_ascii_hex(input[i + 2])) {
            out += static_cast<char>(hex_value(input[i + 1]) * 16 + hex_value(input[i + 2]));
            // Skips the two digits. Output is not scanned again, so "%2541" gives "%41" and not
            // "A".
            i += 2;
        } else {
            out += input[i];
        }
    }
    return out;
}

}  // namespace detail

std::string percent_encode(std::string_view input, EncodeSet set, bool space_as_plus) {
    std::string out;
    out.reserve(input.size());
    detail::append_encoded(out, input, set, space_as_plus);
    return out;
}

}  // namespace urlkit
