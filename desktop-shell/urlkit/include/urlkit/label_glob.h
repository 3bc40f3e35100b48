// Shell-style globs over window labels: "*" matches any run of characters
// (also an empty one), "?" one character, "[...]" a class of characters
// (ranges such as "a-z", negated by a leading "!" or "^"), and a backslash
// makes the next character literal. Matching is case-sensitive, by code
// point, and covers the whole label.
//
//   auto glob = urlkit::LabelGlob::parse("movek-battle-*");
//   glob->matches("movek-battle-7");  // true
//   glob->matches("movek-battle");    // false
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace urlkit {

class LabelGlob {
public:
    // nullopt for an invalid pattern: an unclosed "[", a trailing lone
    // backslash, a range whose ends are reversed, or ill-formed UTF-8.
    static std::optional<LabelGlob> parse(std::string_view pattern);

    bool matches(std::string_view label) const;
    const std::string& source() const { return source_; }

    // One compiled element of the pattern.
    struct Token {
        enum class Kind { Literal, AnyOne, AnyRun, Class };
        Kind kind = Kind::Literal;
        char32_t literal = 0;                               // Literal
        bool negated = false;                               // Class
        std::vector<std::pair<char32_t, char32_t>> ranges;  // Class, inclusive
    };

private:
    std::string source_;
    std::vector<Token> tokens_;
};

}  // namespace urlkit
