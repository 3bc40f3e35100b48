// Splits a pattern string into tokens: "{", "}", "(regexp)", ":name", plain and
// escaped characters, modifiers, "*" and an end token. The strict policy fails
// on a malformed name or regexp; the lenient one (used to read constructor
// strings) keeps such text as invalid-char tokens.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace urlkit::pattern {

enum class TokenType { Open, Close, Regexp, Name, Char, EscapedChar, OtherModifier, Asterisk, End, InvalidChar };

enum class TokenizePolicy { Strict, Lenient };

struct Token {
    TokenType type;
    std::size_t index;     // code point index of the token in the input
    std::u32string value;  // the token's text without its syntax ("name", not ":name")
};

std::vector<Token> tokenize(const std::u32string& input, TokenizePolicy policy);

}  // namespace urlkit::pattern
