#include "urlkit/label_glob.h"

#include <algorithm>

namespace urlkit {
namespace {

constexpr char32_t kInvalid = 0xFFFFFFFF;
constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at text[i] and advances i; kInvalid for an
// ill-formed sequence (then i moves past its first byte).
char32_t decode(std::string_view text, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    std::size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : 0;
    if (extra == 0 || lead > 0xF4 || i + extra > text.size()) return kInvalid;
    char32_t cp = lead & (0x3F >> extra);
    for (std::size_t k = 0; k < extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return kInvalid;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kInvalid;
    i += extra;
    return cp;
}

std::vector<char32_t> decode_all(std::string_view text, bool& ok) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    ok = true;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = decode(text, i);
        if (cp == kInvalid) {
            ok = false;
            cp = kReplacement;
        }
        out.push_back(cp);
    }
    return out;
}

// Reads a class starting after its "["; `i` ends after the closing "]".
bool parse_class(const std::vector<char32_t>& pattern, std::size_t& i, LabelGlob::Token& token) {
    token.kind = LabelGlob::Token::Kind::Class;
    if (i < pattern.size() && (pattern[i] == '!' || pattern[i] == '^')) {
        token.negated = true;
        ++i;
    }
    bool first = true;
    while (i < pattern.size()) {
        char32_t low = pattern[i];
        if (low == ']' && !first) {
            ++i;
            return true;
        }
        first = false;
        if (low == '\\') {
            if (++i >= pattern.size()) return false;
            low = pattern[i];
        }
        ++i;
        char32_t high = low;
        if (i + 1 < pattern.size() && pattern[i] == '-' && pattern[i + 1] != ']') {
            i += 1;
            high = pattern[i];
            if (high == '\\') {
                if (++i >= pattern.size()) return false;
                high = pattern[i];
            }
            ++i;
            if (high < low) return false;
        }
        token.ranges.emplace_back(low, high);
    }
    return false;  // no closing "]"
}

bool token_matches(const LabelGlob::Token& token, char32_t c) {
    switch (token.kind) {
        case LabelGlob::Token::Kind::Literal: return token.literal == c;
        case LabelGlob::Token::Kind::AnyOne: return true;
        case LabelGlob::Token::Kind::AnyRun: return true;
        case LabelGlob::Token::Kind::Class: {
            bool in = std::any_of(token.ranges.begin(), token.ranges.end(),
                                  [c](const auto& range) { return c >= range.first && c <= range.second; });
            return in != token.negated;
        }
    }
    return false;
}

}  // namespace

std::optional<LabelGlob> LabelGlob::parse(std::string_view pattern) {
    bool ok = false;
    std::vector<char32_t> chars = decode_all(pattern, ok);
    if (!ok) return std::nullopt;
    LabelGlob glob;
    glob.source_.assign(pattern);
    for (std::size_t i = 0; i < chars.size();) {
        Token token;
        char32_t c = chars[i++];
        if (c == '*') {
            token.kind = Token::Kind::AnyRun;
            if (!glob.tokens_.empty() && glob.tokens_.back().kind == Token::Kind::AnyRun) continue;
        } else if (c == '?') {
            token.kind = Token::Kind::AnyOne;
        } else if (c == '[') {
            if (!parse_class(chars, i, token)) return std::nullopt;
        } else if (c == '\\') {
            if (i >= chars.size()) return std::nullopt;
            token.literal = chars[i++];
        } else {
            token.literal = c;
        }
        glob.tokens_.push_back(std::move(token));
    }
    return glob;
}

// Greedy matching that backtracks only to the latest "*": linear in the
// label for each "*", so no pattern can make it blow up.
bool LabelGlob::matches(std::string_view label) const {
    bool ok = false;
    std::vector<char32_t> text = decode_all(label, ok);
    std::size_t t = 0, p = 0;
    std::size_t star = tokens_.size(), star_text = 0;
    while (t < text.size()) {
        if (p < tokens_.size() && tokens_[p].kind == Token::Kind::AnyRun) {
            star = p++;
            star_text = t;
        } else if (p < tokens_.size() && token_matches(tokens_[p], text[t])) {
            ++p;
            ++t;
        } else if (star != tokens_.size()) {
            p = star + 1;
            t = ++star_text;
        } else {
            return false;
        }
    }
    while (p < tokens_.size() && tokens_[p].kind == Token::Kind::AnyRun) ++p;
    return p == tokens_.size();
}

}  // namespace urlkit
