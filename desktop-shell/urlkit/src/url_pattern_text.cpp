/*
 * Converts between UTF-8 bytes and code points, and decides which code points may stand in a group
 * name. Decoding never fails: each ill-formed stretch turns into one U+FFFD, and encoding puts
 * U+FFFD in place of values that UTF-8 cannot carry. The name test answers ASCII by itself and
 * hands other characters to PCRE2 patterns that are compiled once and then shared. Those patterns
 * get their subject from the same encoder, so PCRE2 is given well-formed text.
 */
#include "url_pattern_text.h"

// Must come before pcre2.h: it maps the unsuffixed PCRE2 names to the 8-bit library, which fits
// the UTF-8 std::string subjects used here.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <memory>

namespace urlkit::pattern {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Length of the UTF-8 sequence that starts with `lead`, 0 when it cannot start one.
int sequence_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    // C0 and C1 are left out because they could only start overlong forms of ASCII; F5 and above
    // would go past U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// A one-character matcher over the Unicode identifier properties of PCRE2.
class PropertyTest {
public:
    explicit PropertyTest(const char* pattern) {
        int error = 0;
        PCRE2_SIZE offset = 0;
        // When compilation fails, code_ stays null and the call operator answers false for every
        // character. Anchoring at both ends makes the pattern cover the whole subject.
        code_.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED,
                                  PCRE2_UTF | PCRE2_UCP | PCRE2_ANCHORED | PCRE2_ENDANCHORED, &error, &offset,
                                  nullptr));
    }
    bool operator()(char32_t c) const {
        if (!code_) return false;
        std::string text;
        append_utf8(text, c);
        // Match data per call keeps the shared matcher safe across threads.
        std::unique_ptr<pcre2_match_data, DataFree> data(pcre2_match_data_create(1, nullptr));
        // One offset pair is enough for the whole match. PCRE2 reports "no match" and errors as
        // negative numbers, so both count as false.
        return pcre2_match(code_.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, data.get(),
                           nullptr) >= 0;
    }

private:
    struct CodeFree {
        void operator()(pcre2_code* c) const { pcre2_code_free(c); }
    };
    struct DataFree {
        void operator()(pcre2_match_data* d) const { pcre2_match_data_free(d); }
    };
    std::unique_ptr<pcre2_code, CodeFree> code_;
};

}  // namespace

std::u32string to_code_points(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = sequence_length(lead);
        if (length == 1) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte. For E2 82 AC the length is 3, the mask 0xFF >>
        // 4 = 0x0F and c starts as 2; the next bytes make it 0x82 and then 0x20AC.
        char32_t c = length == 0 ? 0 : lead & (0xFF >> (length + 1));
        int taken = 1;
        bool ok = length != 0;
        for (; ok && taken < length; ++taken) {
            if (i + taken >= utf8.size()) {
                ok = false;
                break;
            }
            const auto next = static_cast<unsigned char>(utf8[i + taken]);
            // The second byte has tighter bounds for E0, ED, F0 and F4.
            unsigned char low = 0x80, high = 0xBF;
            // These bounds shut out overlong forms (E0 80), surrogates (ED A0) and values above
            // U+10FFFF (F4 90).
            if (taken == 1) {
                if (lead == 0xE0) low = 0xA0;
                if (lead == 0xED) high = 0x9F;
                if (lead == 0xF0) low = 0x90;
                if (lead == 0xF4) high = 0x8F;
            }
            if (next < low || next > high) {
                ok = false;
                break;
            }
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(ok ? c : kReplacement);
        // After a failure, taken counts only the bytes that fitted, so the offending byte is read
        // again as a lead. E2 82 41 gives one U+FFFD and then "A".
        i += ok ? length : std::max(taken, 1);
    }
    return out;
}

void append_utf8(std::string& out, char32_t c) {
    // Surrogates are replaced here, so a lone one does not survive a trip through to_utf8().
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string to_utf8(std::u32string_view code_points) {
    std::string out;
    out.reserve(code_points.size());
    for (char32_t c : code_points) append_utf8(out, c);
    return out;
}

bool is_name_code_point(char32_t c, bool first) {
    if (c == '$' || c == '_') return true;
    // ASCII is settled without PCRE2; a digit is accepted anywhere but in first place.
    if (c < 0x80) return is_ascii_alpha(c) || (!first && is_ascii_digit(c));
    if (first) {
        // A function-local static is compiled on first use, and C++ makes that initialisation safe
        // when threads race for it.
        static const PropertyTest id_start("\\p{ID_Start}");
        return id_start(c);
    }
    if (c == 0x200C || c == 0x200D) return true;
    static const PropertyTest id_continue("\\p{ID_Continue}");
    return id_continue(c);
}

}  // namespace urlkit::pattern
