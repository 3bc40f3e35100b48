/*
 * Walks the pattern once from left to right and emits one token per step, closed by an End token
 * of zero length. index_ marks where the current token starts, while next_index_ and code_point_
 * form a read head that may run ahead of it. The name and regexp scanners move the read head
 * freely, because the main loop sets it back to index_ before each token. Only add() moves index_,
 * and always forward, which is what ends the loop. Malformed text goes through error(), where the
 * policy decides between throwing and an InvalidChar token.
 */
#include "url_pattern_tokenizer.h"

#include "url_pattern_text.h"

namespace urlkit::pattern {
namespace {

class Tokenizer {
public:
    Tokenizer(const std::u32string& input, TokenizePolicy policy) : input_(input), policy_(policy) {}

    std::vector<Token> run() {
        while (index_ < input_.size()) {
            seek_and_next(index_);
            switch (code_point_) {
                case '*':
                    add_at_current(TokenType::Asterisk);
                    break;
                case '+':
                case '?':
                    add_at_current(TokenType::OtherModifier);
                    break;
                case '\\':
                    escaped_char();
                    break;
                case '{':
                    add_at_current(TokenType::Open);
                    break;
                case '}':
                    add_at_current(TokenType::Close);
                    break;
                case ':':
                    name();
                    break;
                case '(':
                    regexp();
                    break;
                default:
                    add_at_current(TokenType::Char);
                    break;
            }
        }
        // Here index_ equals the input size; substr() accepts that position and gives an empty
        // value.
        add(TokenType::End, index_, index_, 0);
        // Moves the tokens out, so run() is good for one call per object.
        return std::move(tokens_);
    }

private:
    // Does no bounds check: callers must make sure that next_index_ is below the input size.
    void next() { code_point_ = input_[next_index_++]; }
    void seek_and_next(std::size_t at) {
        next_index_ = at;
        next();
    }

    // Records index_ as the token's position before moving on, so the order of these two
    // statements matters. The value may be narrower than the text consumed, as with the
    // parentheses of a regexp.
    void add(TokenType type, std::size_t next_position, std::size_t value_position, std::size_t value_length) {
        tokens_.push_back({type, index_, input_.substr(value_position, value_length)});
        index_ = next_position;
    }
    void add_default_length(TokenType type, std::size_t next_position, std::size_t value_position) {
        add(type, next_position, value_position, next_position - value_position);
    }
    void add_at_current(TokenType type) { add_default_length(type, next_index_, index_); }

    // In lenient mode only the text up to next_position becomes invalid. For an unclosed "(ab"
    // that is just "(", and "a" and "b" are then read as ordinary characters.
    void error(std::size_t next_position, std::size_t value_position) {
        if (policy_ == TokenizePolicy::Strict) throw PatternError("invalid pattern syntax");
        add_default_length(TokenType::InvalidChar, next_position, value_position);
    }

    void escaped_char() {
        // A backslash at the very end has nothing to escape, and next() would read past the input.
        if (index_ == input_.size() - 1) {
            error(next_index_, index_);
            return;
        }
        const std::size_t escaped_index = next_index_;
        next();
        add_default_length(TokenType::EscapedChar, next_index_, escaped_index);
    }

    void name() {
        std::size_t position = next_index_;
        const std::size_t start = position;
        while (position < input_.size()) {
            seek_and_next(position);
            // The first character has stricter rules, hence the comparison with start. For ":id/"
            // the scan stops at "/" with position 3, so the value is "id" and "/" is read again as
            // its own token.
            if (!is_name_code_point(code_point_, position == start)) break;
            position = next_index_;
        }
        if (position <= start) {
            error(start, index_);
            return;
        }
        add_default_length(TokenType::Name, position, start);
    }

    // Finds the closing parenthesis by counting depth. In "(a(?:b)c)" start is 1, depth goes 1, 2,
    // 1, 0 and position ends at 9, so the value has 9 - 1 - 1 = 7 characters: "a(?:b)c".
    void regexp() {
        int depth = 1;
        std::size_t position = next_index_;
        const std::size_t start = position;
        bool failed = false;
        while (position < input_.size()) {
            seek_and_next(position);
            if (code_point_ >= 0x80 || (position == start && code_point_ == '?')) {
                failed = true;
                break;
            }
            if (code_point_ == '\\') {
                if (position == input_.size() - 1) {
                    failed = true;
                    break;
                }
                // The escaped character is consumed together with its backslash, so "\)" does not
                // lower the depth.
                next();
                if (code_point_ >= 0x80) {
                    failed = true;
                    break;
                }
                position = next_index_;
                continue;
            }
            if (code_point_ == ')') {
                if (--depth == 0) {
                    position = next_index_;
                    break;
                }
            } else if (code_point_ == '(') {
                ++depth;
                // Guards the look-ahead below, which needs one more character.
                if (position == input_.size() - 1) {
                    failed = true;
                    break;
                }
                const std::size_t temporary = next_index_;
                next();
                // A group inside a regexp must be a special group, never a plain capture.
                if (code_point_ != '?') {
                    failed = true;
                    break;
                }
                // Undoes the look-ahead, so that the "?" goes through the loop like any other
                // character.
                next_index_ = temporary;
            }
            position = next_index_;
        }
        if (failed) {
            error(start, index_);
            return;
        }
        // Catches a missing ")" and the empty "()", where position is 2 and start is 1. Depth is
        // tested first because the unsigned subtraction would wrap for a lone "(".
        if (depth != 0 || position - start - 1 == 0) {
            error(start, index_);
            return;
        }
        add(TokenType::Regexp, position, start, position - start - 1);
    }

    const std::u32string& input_;
    TokenizePolicy policy_;
    std::vector<Token> tokens_;
    std::size_t index_ = 0;
    std::size_t next_index_ = 0;
    char32_t code_point_ = 0;
};

}  // namespace

std::vector<Token> tokenize(const std::u32string& input, TokenizePolicy policy) {
    return Tokenizer(input, policy).run();
}

}  // namespace urlkit::pattern
