/*
 * Checks LabelGlob with tables of patterns and labels: which labels match, which patterns fail to
 * parse, and that many stars do not make matching explode. Each table loop asserts that parsing
 * worked before it uses the result, and names the failing pattern in its message.
 */
#include "urlkit/label_glob.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using urlkit::LabelGlob;

TEST(LabelGlob, WindowLabelsOfTheAccessTable) {
    const char* labels[] = {"main", "Main", "movek-battle-", "movek-battlex", "movek-battle-x",
                            "private-", "private-x", "", "mainx"};
    // Expected matches, per label in the order above.
    struct Row {
        // Digit i stands for labels[i]. "movek-battle-*" has ones at 2 and 4: the star also
        // matches nothing, but "movek-battlex" lacks the last hyphen.
        const char* glob;
        const char* matches;
    } rows[] = {
        {"main", "100000000"},
        {"movek-battle-*", "001010000"},
        {"private-*", "000001100"},
    };
    for (const Row& row : rows) {
        std::optional<LabelGlob> glob = LabelGlob::parse(row.glob);
        ASSERT_TRUE(glob) << row.glob;
        EXPECT_EQ(glob->source(), row.glob);
        // The 9 must equal the number of labels and the length of each digit string; change them
        // together.
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(glob->matches(labels[i]), row.matches[i] == '1') << row.glob << " vs '" << labels[i] << "'";
    }
}

struct SyntaxCase {
    const char* glob;
    const char* label;
    bool matches;
};

TEST(LabelGlob, Syntax) {
    // The bracket rows fix the edge cases: "]" in first place, also after "!", is a plain member,
    // "-" at either end is literal, "!" and "^" both negate, and "*" and "?" lose their special
    // meaning.
    const SyntaxCase cases[] = {
        {"*", "", true},
        {"*", "anything at all", true},
        {"a*b*c", "abc", true},
        {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "aXbYcZ", false},
        {"**x", "x", true},
        {"?", "", false},
        {"?", "a", true},
        {"?", "ab", false},
        {"?", "\xC3\xA9", true},  // one character, two bytes
        {"a?c", "abc", true},
        {"[abc]", "b", true},
        {"[abc]", "d", false},
        {"[a-c]x", "bx", true},
        {"[a-c]x", "Bx", false},
        {"[!a-c]", "d", true},
        {"[!a-c]", "a", false},
        {"[^a-c]", "d", true},
        {"[]a]", "]", true},
        {"[!]]", "]", false},
        {"[!]]", "x", true},
        {"[a-]", "-", true},
        {"[-a]", "-", true},
        {"[*?]", "?", true},
        {"[*?]", "x", false},
        {"[\\]]", "]", true},
        {"\\*", "*", true},
        {"\\*", "x", false},
        {"a\\?", "a?", true},
        {"a\\?", "ab", false},
        {"\\a", "a", true},
        {"MAIN", "main", false},
        {"main", "main ", false},
        {"", "", true},
        {"", "x", false},
    };
    for (const SyntaxCase& c : cases) {
        std::optional<LabelGlob> glob = LabelGlob::parse(c.glob);
        ASSERT_TRUE(glob) << c.glob;
        EXPECT_EQ(glob->matches(c.label), c.matches) << c.glob << " vs '" << c.label << "'";
    }
}

TEST(LabelGlob, InvalidPatterns) {
    // In "[]" and "[!]" the "]" counts as a member, so the bracket is never closed. "x\" and "[a\"
    // end in a backslash with nothing to escape, "[z-a]" runs backwards and "\xFF" is not UTF-8.
    for (const char* pattern : {"[", "[abc", "a[!", "[]", "[!]", "x\\", "[a\\", "[z-a]", "\xFF"})
        EXPECT_FALSE(LabelGlob::parse(pattern)) << pattern;
}

TEST(LabelGlob, ManyStarsStayFast) {
    // Backtracking only to the latest "*" keeps this linear per star.
    std::optional<LabelGlob> glob = LabelGlob::parse("*a*a*a*a*a*a*a*a*a*a*b");
    ASSERT_TRUE(glob);
    // Without a "b" the match must fail, which is the costly case for a matcher that retries every
    // star. No time limit is set, so a slow matcher shows up as a test that hangs.
    EXPECT_FALSE(glob->matches(std::string(5000, 'a')));
    EXPECT_TRUE(glob->matches(std::string(5000, 'a') + "b"));
}

}  // namespace
