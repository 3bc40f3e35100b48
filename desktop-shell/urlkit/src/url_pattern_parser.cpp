/*
 * Splits a pattern string into a list of parts and supplies the escaping and wildcard text that
 * the generators share. The parser tokenizes in its constructor, and run() then walks the tokens
 * once from left to right. Plain characters collect in pending_fixed_, which is flushed as one
 * encoded part before a group, before modified text or at the end, so parts stay in source order.
 * Groups, braced or not, pass through add_part, which settles type, name and modifier. Syntax
 * errors and repeated names throw PatternError.
 */
#include "url_pattern_parser.h"

#include <algorithm>

#include "url_pattern_text.h"
#include "url_pattern_tokenizer.h"

namespace urlkit::pattern {
namespace {

// Good for one run, since run() moves the parts out. Options and encoder are held by reference and
// must outlive the object, which parse_pattern_string ensures by building and running it in one
// expression.
class PatternParser {
public:
    PatternParser(const std::u32string& input, const PatternOptions& options, const EncodingCallback& encode)
        : tokens_(tokenize(input, TokenizePolicy::Strict)),
          options_(options),
          encode_(encode),
          segment_wildcard_(segment_wildcard_regexp(options)) {}

    std::vector<Part> run() {
        while (index_ < tokens_.size()) {
            // A character is taken first because it may be the prefix of the group after it. In
            // "/:id" with prefix "/" the slash goes into the group; in "a:id" the "a" joins the
            // fixed text instead.
            const Token* char_token = try_consume(TokenType::Char);
            const Token* name_token = try_consume(TokenType::Name);
            const Token* regexp_or_wildcard = try_consume_regexp_or_wildcard(name_token);
            if (name_token || regexp_or_wildcard) {
                std::u32string prefix = char_token ? char_token->value : U"";
                if (!prefix.empty() && prefix != options_.prefix) {
                    pending_fixed_ += prefix;
                    prefix.clear();
                }
                flush_pending_fixed();
                const Token* modifier = try_consume_modifier();
                add_part(prefix, name_token, regexp_or_wildcard, U"", modifier);
                continue;
            }
            const Token* fixed = char_token ? char_token : try_consume(TokenType::EscapedChar);
            if (fixed) {
                pending_fixed_ += fixed->value;
                continue;
            }
            if (try_consume(TokenType::Open)) {
                const std::u32string prefix = consume_text();
                const Token* group_name = try_consume(TokenType::Name);
                const Token* group_regexp = try_consume_regexp_or_wildcard(group_name);
                const std::u32string suffix = consume_text();
                consume_required(TokenType::Close);
                const Token* modifier = try_consume_modifier();
                add_part(prefix, group_name, group_regexp, suffix, modifier);
                continue;
            }
            // Nothing but the end fits here. A stray modifier, as in "a?", or an unmatched closing
            // brace fails the check below and throws.
            flush_pending_fixed();
            consume_required(TokenType::End);
        }
        return std::move(parts_);
    }

private:
    // Returns a pointer into tokens_ and advances, or nullptr without moving. The pointers stay
    // valid because the token list does not change after construction.
    const Token* try_consume(TokenType type) {
        if (index_ >= tokens_.size() || tokens_[index_].type != type) return nullptr;
        return &tokens_[index_++];
    }
    const Token* try_consume_modifier() {
        const Token* token = try_consume(TokenType::OtherModifier);
        return token ? token : try_consume(TokenType::Asterisk);
    }
    // After a name an asterisk is left alone, so that try_consume_modifier can read ":id*" as a
    // repeated group and not as a name with a wildcard.
    const Token* try_consume_regexp_or_wildcard(const Token* name_token) {
        const Token* token = try_consume(TokenType::Regexp);
        if (!name_token && !token) token = try_consume(TokenType::Asterisk);
        return token;
    }
    void consume_required(TokenType type) {
        if (!try_consume(type)) throw PatternError("invalid pattern syntax");
    }
    std::u32string consume_text() {
        std::u32string result;
        for (;;) {
            const Token* token = try_consume(TokenType::Char);
            if (!token) token = try_consume(TokenType::EscapedChar);
            if (!token) return result;
            result += token->value;
        }
    }

    std::u32string encode(const std::u32string& text) const { return to_code_points(encode_(to_utf8(text))); }

    // The whole run goes to the encoder in one call, not character by character.
    void flush_pending_fixed() {
        if (pending_fixed_.empty()) return;
        Part part;
        part.value = encode(pending_fixed_);
        pending_fixed_.clear();
        parts_.push_back(std::move(part));
    }

    static PartModifier modifier_of(const Token* token) {
        if (!token) return PartModifier::None;
        if (token->value == U"?") return PartModifier::Optional;
        if (token->value == U"*") return PartModifier::ZeroOrMore;
        return PartModifier::OneOrMore;
    }

    void add_part(const std::u32string& prefix, const Token* name_token, const Token* regexp_or_wildcard,
                  const std::u32string& suffix, const Token* modifier_token) {
        const PartModifier modifier = modifier_of(modifier_token);
        // Braces around plain text without a modifier have no effect: "a{b}c" yields the one fixed
        // part "abc".
        if (!name_token && !regexp_or_wildcard && modifier == PartModifier::None) {
            pending_fixed_ += prefix;
            return;
        }
        flush_pending_fixed();
        if (!name_token && !regexp_or_wildcard) {
            // "{}?" adds no part. The suffix needs no look in this branch: with no group in
            // between, the first consume_text has already taken all the text.
            if (prefix.empty()) return;
            Part part;
            part.value = encode(prefix);
            part.modifier = modifier;
            parts_.push_back(std::move(part));
            return;
        }
        Part part;
        part.modifier = modifier;
        if (!regexp_or_wildcard) {
            part.value = segment_wildcard_;
        } else if (regexp_or_wildcard->type == TokenType::Asterisk) {
            part.value = kFullWildcardRegexp;
        } else {
            part.value = regexp_or_wildcard->value;
        }
        part.type = PartType::Regexp;
        // A regexp spelled like a wildcard becomes that wildcard, so with delimiter "/" the
        // patterns ":id([^\/]+?)" and ":id" give equal parts.
        if (part.value == segment_wildcard_) {
            part.type = PartType::SegmentWildcard;
            part.value.clear();
        } else if (part.value == kFullWildcardRegexp) {
            part.type = PartType::FullWildcard;
            part.value.clear();
        }
        if (name_token) {
            part.name = name_token->value;
        } else {
            // Unnamed groups are numbered from 0 in order of appearance. The leading digit is also
            // how the generator tells them from custom names.
            const std::string number = std::to_string(next_numeric_name_++);
            part.name.assign(number.begin(), number.end());
        }
        if (is_duplicate_name(part.name)) throw PatternError("duplicate group name in pattern");
        part.prefix = encode(prefix);
        part.suffix = encode(suffix);
        parts_.push_back(std::move(part));
    }

    bool is_duplicate_name(const std::u32string& name) const {
        return std::any_of(parts_.begin(), parts_.end(), [&](const Part& p) { return p.name == name; });
    }

    std::vector<Token> tokens_;
    const PatternOptions& options_;
    const EncodingCallback& encode_;
    std::u32string segment_wildcard_;
    std::vector<Part> parts_;
    std::u32string pending_fixed_;
    std::size_t index_ = 0;
    unsigned next_numeric_name_ = 0;
};

}  // namespace

std::vector<Part> parse_pattern_string(const std::u32string& input, const PatternOptions& options,
                                       const EncodingCallback& encode) {
    return PatternParser(input, options, encode).run();
}

// A lazy run of code points other than the delimiter. An empty delimiter gives "[^]+?", which in
// ECMAScript accepts any code point.
std::u32string segment_wildcard_regexp(const PatternOptions& options) {
    return U"[^" + escape_regexp_string(options.delimiter) + U"]+?";
}

namespace {

// `text` with a backslash before each of the `special` code points.
std::u32string escape_code_points(std::u32string_view text, std::u32string_view special) {
    std::u32string out;
    for (char32_t c : text) {
        if (special.find(c) != std::u32string_view::npos) out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

}  // namespace

std::u32string escape_regexp_string(std::u32string_view text) {
    return escape_code_points(text, U".+*?^${}()[]|/\\");
}

std::u32string escape_pattern_string(std::u32string_view text) {
    return escape_code_points(text, U"+*?:{}()\\");
}

}  // namespace urlkit::pattern
