// Domain to ASCII: UTS #46 processing through ICU, with the URL standard's
// options and checks around it.
//
// ICU's UTS #46 is the same engine WebKit uses for hosts, so the shell and
// the web view agree on what a non-ASCII host becomes. (libidn2 does not
// fit: it applies IDNA2008's own rules, which refuse symbols such as U+2665
// and hyphen placements that UTS #46 with these options admits.)
// The steps of our own:
//  - an ASCII domain is only lower-cased (browsers and the conformance data
//    take ASCII hosts as they are, "xn--" labels included);
//  - a few code points whose mapping changed in Unicode 15.1, which the
//    system's ICU predates, are mapped before ICU sees them;
//  - ICU always reports hyphen and DNS-length problems; the URL standard
//    asks for CheckHyphens=false and, unless strict, VerifyDnsLength=false,
//    so those error bits are ignored;
//  - the result must not be empty nor contain a forbidden domain code point.
#include <unicode/uidna.h>

#include <string>

#include "url_host.h"
#include "url_text.h"

namespace urlkit::detail {
namespace {

UIDNA* open_uts46(bool use_std3_rules) {
    UErrorCode error = U_ZERO_ERROR;
    std::uint32_t options = UIDNA_CHECK_BIDI | UIDNA_CHECK_CONTEXTJ | UIDNA_NONTRANSITIONAL_TO_ASCII |
                            UIDNA_NONTRANSITIONAL_TO_UNICODE;
    if (use_std3_rules) options |= UIDNA_USE_STD3_RULES;
    UIDNA* idna = uidna_openUTS46(options, &error);
    return U_SUCCESS(error) ? idna : nullptr;
}

// ICU's instances are immutable and safe to share between threads; they
// live as long as the process.
const UIDNA* uts46(bool be_strict) {
    static const UIDNA* const lenient = open_uts46(false);
    static const UIDNA* const strict = open_uts46(true);
    return be_strict ? strict : lenient;
}

std::uint32_t ignored_errors(bool be_strict) {
    std::uint32_t errors = UIDNA_ERROR_LEADING_HYPHEN | UIDNA_ERROR_TRAILING_HYPHEN | UIDNA_ERROR_HYPHEN_3_4;
    if (!be_strict)
        errors |= UIDNA_ERROR_EMPTY_LABEL | UIDNA_ERROR_LABEL_TOO_LONG | UIDNA_ERROR_DOMAIN_NAME_TOO_LONG;
    return errors;
}

void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Reads the code point at text[i] (well-formed UTF-8) and advances i.
char32_t next_code_point(std::string_view text, std::size_t& i) {
    auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += length;
    return cp;
}

constexpr char32_t kIgnored = 0;

// UTS #46 mappings of Unicode 15.1 that older tables lack: capital sharp s
// maps to the small one, a few letters that were disallowed map to their
// lower case, and deprecated format characters are ignored.
char32_t newer_mapping(char32_t cp) {
    switch (cp) {
        case 0x1E9E: return 0x00DF;   // LATIN CAPITAL LETTER SHARP S
        case 0x04C0: return 0x04CF;   // CYRILLIC LETTER PALOCHKA
        case 0x2183: return 0x2184;   // ROMAN NUMERAL REVERSED ONE HUNDRED
        case 0x2F868: return 0x36FC;  // CJK COMPATIBILITY IDEOGRAPH-2F868
        case 0x180E: return kIgnored; // MONGOLIAN VOWEL SEPARATOR
        default: break;
    }
    if (cp >= 0x206A && cp <= 0x206F) return kIgnored;  // deprecated format characters
    return cp;
}

std::string apply_newer_mappings(std::string_view domain) {
    std::string out;
    out.reserve(domain.size());
    for (std::size_t i = 0; i < domain.size();) {
        char32_t cp = newer_mapping(next_code_point(domain, i));
        if (cp != kIgnored) append_utf8(out, cp);
    }
    return out;
}

bool uts46_to_ascii(std::string_view domain, bool be_strict, std::string& out) {
    const UIDNA* idna = uts46(be_strict);
    if (idna == nullptr) return false;
    std::string input = apply_newer_mappings(domain);
    out.resize(input.size() * 4 + 64);
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode error = U_ZERO_ERROR;
        UIDNAInfo info = UIDNA_INFO_INITIALIZER;
        int32_t length = uidna_nameToASCII_UTF8(idna, input.data(), static_cast<int32_t>(input.size()),
                                                out.data(), static_cast<int32_t>(out.size()), &info, &error);
        if (error == U_BUFFER_OVERFLOW_ERROR) {
            out.resize(static_cast<std::size_t>(length) + 1);
            continue;
        }
        if (U_FAILURE(error) || (info.errors & ~ignored_errors(be_strict)) != 0) return false;
        out.resize(static_cast<std::size_t>(length));
        return true;
    }
    return false;
}

}  // namespace

bool domain_to_ascii_into(std::string_view domain, bool be_strict, std::string& out) {
    out.clear();
    if (is_ascii(domain) && !be_strict) {
        out.reserve(domain.size());
        for (char c : domain) out += ascii_lower(c);
    } else if (is_valid_utf8(domain)) {
        if (!uts46_to_ascii(domain, be_strict, out)) return false;
    } else {
        // Ill-formed bytes decode to U+FFFD, which UTS #46 refuses.
        if (!uts46_to_ascii(to_valid_utf8(domain), be_strict, out)) return false;
    }
    if (out.empty()) return false;
    for (char c : out)
        if (is_forbidden_domain_code_point(c)) return false;
    return true;
}

}  // namespace urlkit::detail

namespace urlkit {

std::optional<std::string> domain_to_ascii(std::string_view domain, bool be_strict) {
    std::string out;
    if (!detail::domain_to_ascii_into(domain, be_strict, out)) return std::nullopt;
    return out;
}

}  // namespace urlkit
