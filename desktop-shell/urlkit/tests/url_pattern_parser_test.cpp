// Tokenizer, parts list, and the regular expression and pattern string made
// from it.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "../src/url_pattern_parser.h"
#include "../src/url_pattern_text.h"
#include "../src/url_pattern_tokenizer.h"

namespace {

using namespace urlkit::pattern;

// Turns a token list into one character per token, so that a whole sequence can be compared as a
// string.
std::string kinds(const std::vector<Token>& tokens) {
    std::string out;
    for (const Token& t : tokens) {
        // The token type's numeric value is the index here, so the names must stay in the order of
        // the enumerators. A new or moved type needs the same change in this array.
        static const char* names[] = {"{", "}", "R", "N", "c", "e", "m", "*", "$", "!"};
        out += names[static_cast<int>(t.type)];
    }
    return out;
}

TEST(UrlPatternTokenizer, SplitsEveryTokenKind) {
    const auto tokens = tokenize(U"/:id(\\d+)?{x}*\\:", TokenizePolicy::Strict);
    // Traced: "/" is c, ":id" is N, "(\d+)" is R, "?" is m, then "{", c for "x", "}", "*", e for
    // the escaped colon, and "$" for the end token.
    EXPECT_EQ(kinds(tokens), "cNRm{c}*e$");
    EXPECT_EQ(to_utf8(tokens[1].value), "id");
    // Token values leave out the syntax around them: the colon of a name, the brackets of a regexp
    // and the backslash of an escape.
    EXPECT_EQ(to_utf8(tokens[2].value), "\\d+");
    EXPECT_EQ(to_utf8(tokens[8].value), ":");
    EXPECT_EQ(tokens[2].index, 4u);  // token index is the position of "(" in code points
}

TEST(UrlPatternTokenizer, NamesFollowIdentifierRules) {
    // The name ends before "-", which is not an identifier character, while the accented letter
    // belongs to it.
    EXPECT_EQ(to_utf8(tokenize(U":caf\u00e9-x", TokenizePolicy::Strict)[0].value), "caf\xC3\xA9");
    EXPECT_EQ(to_utf8(tokenize(U":$_1", TokenizePolicy::Strict)[0].value), "$_1");
    // A digit may continue a name, as in "$_1", but not start one.
    EXPECT_THROW(tokenize(U":1a", TokenizePolicy::Strict), PatternError);
    EXPECT_THROW(tokenize(U":\U0001F6B2", TokenizePolicy::Strict), PatternError);
}

TEST(UrlPatternTokenizer, StrictRejectsWhatLenientKeeps) {
    for (const char32_t* bad : {U"(", U"(a", U"()", U"(?a)", U"(a(b))", U"(caf\u00e9)", U"a\\", U":", U"((?"}) {
        EXPECT_THROW(tokenize(bad, TokenizePolicy::Strict), PatternError) << to_utf8(bad);
        // The lenient policy must not throw on the same input. It marks the bad spot with an
        // invalid token and still finishes with the end token, so a caller can rely on that
        // terminator.
        const auto lenient = tokenize(bad, TokenizePolicy::Lenient);
        EXPECT_NE(kinds(lenient).find('!'), std::string::npos) << to_utf8(bad);
        EXPECT_EQ(lenient.back().type, TokenType::End);
    }
    // A nested group is fine when it captures nothing. "(a(b))" above is refused because its inner
    // group would capture.
    EXPECT_EQ(kinds(tokenize(U"(a(?:b))", TokenizePolicy::Strict)), "R$");
}

struct GenerationCase {
    const char* input;
    const char* pattern_string;
    const char* regexp;
};

// Names the case in test listings, instead of a dump of its bytes.
[[maybe_unused]] void PrintTo(const GenerationCase& c, std::ostream* os) { *os << c.input; }

class UrlPatternGeneration : public testing::TestWithParam<GenerationCase> {};

// Pathname options: "/" delimits segments and is the implicit prefix.
TEST_P(UrlPatternGeneration, PathnameComponent) {
    const GenerationCase& c = GetParam();
    const PatternOptions options{U"/", U"/", false};
    // Leaves fixed text as it is, so the expected strings depend on the parser and the generators
    // alone.
    const auto identity = [](const std::string& s) { return s; };
    const auto parts = parse_pattern_string(to_code_points(c.input), options, identity);
    EXPECT_EQ(to_utf8(generate_pattern_string(parts, options)), c.pattern_string) << c.input;
    EXPECT_EQ(to_utf8(generate_regexp(parts, options).source), c.regexp) << c.input;
}

INSTANTIATE_TEST_SUITE_P(
    Table, UrlPatternGeneration,
    testing::Values(
        GenerationCase{"/foo/bar", "/foo/bar", "^\\/foo\\/bar$"},
        GenerationCase{"/:id", "/:id", "^(?:\\/([^\\/]+?))$"},
        GenerationCase{"/:id?", "/:id?", "^(?:\\/([^\\/]+?))?$"},
        GenerationCase{"/:id+", "/:id+", "^(?:\\/((?:[^\\/]+?)(?:\\/(?:[^\\/]+?))*))$"},
        GenerationCase{"/*", "/*", "^(?:\\/(.*))$"}, GenerationCase{"*", "*", "^(.*)$"},
        GenerationCase{"/(\\d+)", "/(\\d+)", "^(?:\\/(\\d+))$"}, GenerationCase{"/(.*)", "/*", "^(?:\\/(.*))$"},
        GenerationCase{"{/x}?", "{/x}?", "^(?:\\/x)?$"}, GenerationCase{"{a:b}", "{a:b}", "^(?:a([^\\/]+?))$"},
        GenerationCase{"/:a\\b", "{/:a}b", "^(?:\\/([^\\/]+?))b$"},
        GenerationCase{"{/:a.b}", "{/:a.b}", "^(?:\\/([^\\/]+?)\\.b)$"},
        GenerationCase{"/:a{}:b", "/:a:b", "^(?:\\/([^\\/]+?))([^\\/]+?)$"},
        GenerationCase{"a*b", "a*b", "^a(.*)b$"}, GenerationCase{"/foo/{bar}", "/foo/bar", "^\\/foo\\/bar$"},
        GenerationCase{"/.\\+\\*\\?^$", "/.\\+\\*\\?^$", "^\\/\\.\\+\\*\\?\\^\\$$"}));

TEST(UrlPatternParser, RejectsBadStructure) {
    const PatternOptions options{U"/", U"/", false};
    const auto identity = [](const std::string& s) { return s; };
    // Covers a repeated name, braces that are unbalanced or nested, a second modifier after the
    // first, and a modifier with nothing before it.
    for (const char32_t* bad : {U"/:a/:a", U"{", U"{a", U"}", U"{{a}}", U"{a}}", U":a?+", U"/+", U"**?{"}) {
        EXPECT_THROW(parse_pattern_string(bad, options, identity), PatternError) << to_utf8(bad);
    }
}

TEST(UrlPatternParser, CanonicalisesFixedTextPrefixesAndSuffixes) {
    const PatternOptions options{U"/", U"/", false};
    std::vector<std::string> seen;
    // Records what it is given and returns something different, which shows both which texts are
    // passed to the callback and that its result is used.
    const auto upper = [&](const std::string& s) {
        seen.push_back(s);
        std::string out = s;
        // The cast matters because toupper is undefined for negative values, which a plain char
        // may hold.
        for (char& ch : out) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        return out;
    };
    const auto parts = parse_pattern_string(U"ab{c:x(\\d)d}e", options, upper);
    // Fixed text, the group's prefix and its suffix arrive separately and in source order. The
    // name "x" and the regexp "\d" are never passed, so they keep their case in the string below.
    EXPECT_EQ(seen, (std::vector<std::string>{"ab", "c", "d", "e"}));
    EXPECT_EQ(to_utf8(generate_pattern_string(parts, options)), "AB{C:x(\\d)D}E");
}

}  // namespace
