#include "speech_request.h"

#include <cmath>
#include <optional>

#include "shared_signin/white_space.h"

namespace shell::speech {

namespace {

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The code point that starts at `at` and its length in bytes; a byte that
// does not start valid UTF-8 gives nullopt and length 1.
std::optional<char32_t> decode(std::string_view text, std::size_t at, std::size_t& length) {
    struct Form {
        unsigned char mask, lead;
        std::size_t extra;
        char32_t lowest;
    };
    static constexpr Form kForms[] = {{0xE0, 0xC0, 1, 0x80}, {0xF0, 0xE0, 2, 0x800}, {0xF8, 0xF0, 3, 0x10000}};
    const auto first = static_cast<unsigned char>(text[at]);
    length = 1;
    if (first < 0x80) return first;
    for (const Form& form : kForms) {
        if ((first & form.mask) != form.lead) continue;
        if (at + form.extra >= text.size()) return std::nullopt;
        char32_t value = first & static_cast<unsigned char>(~form.mask);
        for (std::size_t i = 1; i <= form.extra; ++i) {
            const auto byte = static_cast<unsigned char>(text[at + i]);
            if (!is_continuation(byte)) return std::nullopt;
            value = (value << 6) | (byte & 0x3F);
        }
        if (value < form.lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
        length = form.extra + 1;
        return value;
    }
    return std::nullopt;
}

}  // namespace

std::string_view first_characters(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t kept = 0; kept < count && at < text.size(); ++kept) {
        std::size_t length = 1;
        decode(text, at, length);
        at += length;
    }
    return text.substr(0, at);
}

bool is_blank(std::string_view text) { return shared_signin::trim_white_space(text).empty(); }

int speech_rate(float rate) {
    if (std::isnan(rate)) rate = 1.0f;
    const float clamped = std::fmin(std::fmax(rate, 0.1f), 2.0f);
    // std::round on a float stays in single precision and rounds halves
    // away from zero.
    const float scaled = std::round((clamped - 1.0f) * 100.0f);
    const float limited = std::fmin(std::fmax(scaled, -100.0f), 100.0f);
    return static_cast<int>(limited);
}

std::string_view language_part(std::string_view lang) { return lang.substr(0, lang.find_first_of("-_")); }

std::vector<std::string> speak_arguments(std::string_view text, const std::string* lang, float rate) {
    std::vector<std::string> args = {"-r", std::to_string(speech_rate(rate))};
    if (lang) {
        args.emplace_back("-l");
        args.emplace_back(language_part(*lang));
    }
    args.emplace_back("--");
    args.emplace_back(text);
    return args;
}

}  // namespace shell::speech
