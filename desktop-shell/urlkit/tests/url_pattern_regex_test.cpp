// The ECMAScript ("v" flag) regular expressions of URL patterns on PCRE2:
// where the two engines differ, the ECMAScript meaning must win, and what
// ECMAScript rejects must be rejected.
#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>
#include <vector>

#include "../src/url_pattern_regex.h"
#include "../src/url_pattern_text.h"

namespace {

using urlkit::pattern::CompiledRegex;
using urlkit::pattern::PatternError;
using urlkit::pattern::to_code_points;

// Anchors the source so that the entire subject has to match. The extra group keeps an alternation
// inside the anchors: "a|b" becomes "^(?:a|b)$", whereas "^a|b$" would also accept "ax". It
// captures nothing, so group numbers in the source are unchanged.
CompiledRegex compile(const std::string& source, bool ignore_case = false) {
    return CompiledRegex::compile(to_code_points("^(?:" + source + ")$"), ignore_case);
}

// One row is a regular expression, a subject and the verdict ECMAScript gives. The subject is
// UTF-8, so one character may take several bytes.
struct MatchCase {
    const char* regex;
    std::string subject;  // with its length: a subject may hold NUL
    bool matches;
    // Defaults to false, so only the rows about case folding need a fourth value.
    bool ignore_case = false;
};

// Names the case in test listings, instead of a dump of its bytes.
// Control bytes are written as \xNN, so that a NUL does not end the name.
[[maybe_unused]] void PrintTo(const MatchCase& c, std::ostream* os) {
    *os << "/" << c.regex << "/ ";
    for (const char ch : c.subject) {
        // Without the cast, a byte from 0x80 up would be negative where char is signed. It would
        // then pass for a control byte and give a negative index into the digit table.
        const auto byte = static_cast<unsigned char>(ch);
        // Bytes of multi-byte UTF-8 characters are outside this range and are written unchanged.
        if (byte < 0x20 || byte == 0x7F) {
            // The high four bits pick the first digit and the low four the second, so 0x0B is
            // written as "\x0B".
            constexpr char kHex[] = "0123456789ABCDEF";
            *os << "\\x" << kHex[byte >> 4] << kHex[byte & 0xF];
        } else {
            *os << ch;
        }
    }
}

class EcmaSemantics : public testing::TestWithParam<MatchCase> {};

TEST_P(EcmaSemantics, MatchesAsJavaScriptWould) {
    const MatchCase& c = GetParam();
    // A pattern the translation refuses throws here and fails the row, so a row expecting false
    // cannot pass because of a compile error.
    const CompiledRegex regex = compile(c.regex, c.ignore_case);
    // The message includes the translated pattern, since a wrong verdict may come from the
    // translation as well as from the row.
    EXPECT_EQ(regex.matches(c.subject), c.matches)
        << "/" << c.regex << "/ against \"" << c.subject << "\" (PCRE2: " << regex.pcre_pattern() << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Table, EcmaSemantics,
    testing::Values(
        // Class escapes keep their ASCII meaning although PCRE2 runs with UCP.
        MatchCase{"\\d", "\xD9\xA3", false}, MatchCase{"\\d", "7", true}, MatchCase{"\\D", "\xD9\xA3", true},
        MatchCase{"\\w", "\xC3\xA9", false}, MatchCase{"\\W", "\xC3\xA9", true}, MatchCase{"\\w", "_", true},
        MatchCase{"\\s", "\xC2\xA0", true}, MatchCase{"\\s", "\xEF\xBB\xBF", true}, MatchCase{"\\s", "\x0B", true},
        MatchCase{"\\S", "\xC2\xA0", false}, MatchCase{"[^\\s]", "a", true},
        // With ignoreCase \W leaves out the Kelvin sign and the long s, which fold to word characters.
        MatchCase{"\\W", "k", false, true}, MatchCase{"\\W", "\xE2\x84\xAA", false, true},
        MatchCase{"\\W", "\xE2\x84\xAA", true, false},
        // "." stops at line terminators only; "$" only at the very end.
        MatchCase{".", "\n", false}, MatchCase{".", "\xE2\x80\xA8", false}, MatchCase{".", "\x0B", true},
        MatchCase{".", "\xF0\x9F\x9A\xB2", true}, MatchCase{"a$", "a\n", false}, MatchCase{"(?s:.)", "\n", true},
        MatchCase{"(?m:a$\\n^b)", "a\nb", true}, MatchCase{"a\\b", "a", true}, MatchCase{"\\w\\b\\w", "ab", false},
        MatchCase{"\\u00e9\\b", "\xC3\xA9", false},
        // Escapes.
        MatchCase{"\\v", "\x0B", true}, MatchCase{"\\v", "\n", false}, MatchCase{"\\cJ", "\n", true},
        MatchCase{"\\0", std::string("\0", 1), true}, MatchCase{"\\0", "0", false}, MatchCase{"\\x41\\u0042\\u{43}", "ABC", true},
        MatchCase{"\\uD83D\\uDEB2", "\xF0\x9F\x9A\xB2", true}, MatchCase{"\\uD83D", "\xF0\x9F\x9A\xB2", false},
        MatchCase{"\\/\\.\\*", "/.*", true},
        // Backreferences to a group that did not take part match the empty string.
        MatchCase{"(?:(?<a>x)|y)\\k<a>", "y", true}, MatchCase{"\\k<a>(?<a>x)", "x", true},
        MatchCase{"(?<a>x)|(?<a>y)", "y", true},
        // Unicode sets mode: nested classes, intersection, subtraction, strings.
        MatchCase{"[[a-z]--[aeiou]]", "b", true}, MatchCase{"[[a-z]--[aeiou]]", "e", false},
        MatchCase{"[\\d&&[0-4]]", "3", true}, MatchCase{"[\\d&&[0-4]]", "7", false},
        MatchCase{"[\\p{L}--\\p{Ll}]", "A", true}, MatchCase{"[\\p{L}--\\p{Ll}]", "a", false},
        MatchCase{"[^[a-c]]", "d", true}, MatchCase{"[^[a-c]]", "b", false}, MatchCase{"[]", "", false},
        MatchCase{"[^]", "\n", true}, MatchCase{"[\\q{abc|d}x]", "abc", true},
        MatchCase{"[\\q{abc|d}x]", "ab", false}, MatchCase{"[\\q{abc|d}--\\q{abc}]", "abc", false},
        MatchCase{"[\\q{abc|d}--\\q{abc}]", "d", true}, MatchCase{"[\\q{}a]", "", true},
        MatchCase{"[[:alpha:]]", ":", true}, MatchCase{"[[:alpha:]]", "b", false},
        MatchCase{"[\\-\\&]+", "-&", true},
        // Properties.
        MatchCase{"\\p{Lu}", "A", true}, MatchCase{"\\p{Uppercase_Letter}", "a", false},
        MatchCase{"\\p{Script=Greek}", "\xCE\xB1", true}, MatchCase{"\\p{sc=Grek}", "a", false},
        MatchCase{"\\p{Assigned}", "a", true}, MatchCase{"\\P{Assigned}", "a", false},
        MatchCase{"\\p{ID_Start}", "\xE2\x84\x98", true}, MatchCase{"\\p{General_Category=Nd}", "\xD9\xA3", true},
        // ignoreCase and the modifiers that switch it.
        MatchCase{"abc", "ABC", true, true}, MatchCase{"(?i:a)b", "Ab", true}, MatchCase{"(?i:a)b", "AB", false},
        MatchCase{"(?-i:a)b", "aB", true, true}, MatchCase{"(?-i:a)b", "AB", false, true},
        MatchCase{"[a-z]", "K", true, true},
        // Quantifiers.
        MatchCase{"a{2,3}", "aaa", true}, MatchCase{"a{2,}", "aaaaa", true}, MatchCase{"a{2}", "aaa", false},
        MatchCase{"(?:a|b)*?c", "ababc", true}));

TEST(EcmaSemantics, EmptyIterationLeavesAnOptionalGroupUndefined) {
    // The first group takes all of "foo", and the optional second could then only match the empty
    // string. ECMAScript throws away an optional iteration that consumes nothing, so the group
    // counts as not having taken part.
    const CompiledRegex regex = compile("(.*)(.*)?");
    const auto groups = regex.exec("foo");
    ASSERT_TRUE(groups);
    // The result starts at the first capture group. The text of the whole match is not in it, so
    // index 0 is group 1.
    EXPECT_EQ((*groups)[0], std::optional<std::string>("foo"));
    // An absent value is not the same as an empty string here: "" would mean that the group took
    // part and matched nothing.
    EXPECT_EQ((*groups)[1], std::nullopt);
    const auto later = compile("(a*)*b").exec("b");  // zero iterations after the rejected empty one
    ASSERT_TRUE(later);
    // Before "b" the inner "a*" can only match emptily, so the iteration is dropped and its
    // capture goes with it.
    EXPECT_EQ((*later)[0], std::nullopt);
}

// Callers find their groups by position in the source, because a regexp inside a pattern may bring
// capture groups of its own and shift the numbering.
TEST(EcmaSemantics, InnerNamedGroupsDoNotShiftThePartGroups) {
    // The groups at offsets 4 and 14 are the ones the caller asks for; the named one sits between them.
    const std::u32string source = U"^(?:(a(?<x>b))(c))$";
    // Compiled directly and not through the helper above, whose added text would move the offsets
    // that the next check uses.
    const CompiledRegex regex = CompiledRegex::compile(source, false);
    // The brackets open groups 1, 2 and 3 at offsets 4, 6 and 14. The one at 6 is the inner named
    // group, so the two offsets asked for give 1 and 3.
    EXPECT_EQ(regex.group_numbers({4, 14}), (std::vector<int>{1, 3}));
    const auto groups = regex.exec("abc");
    ASSERT_TRUE(groups);
    // Group 3 stands at index 2, because results are counted from zero and group numbers from one.
    EXPECT_EQ((*groups)[2], std::optional<std::string>("c"));
}

// Each value is the bare source of a regular expression that must be refused at compile time, so
// no subject is needed.
class EcmaRejects : public testing::TestWithParam<const char*> {};

TEST_P(EcmaRejects, ThrowsPatternError) {
    // The helper's wrapping cannot repair these sources. A stray bracket stays unbalanced, as in
    // "^(?:a))$" for "a)", and a leading "*" still has nothing before it to repeat.
    EXPECT_THROW(compile(GetParam()), PatternError) << GetParam();
}

// Several rows are valid in PCRE2 with another meaning: "a++" is a possessive quantifier there,
// but in ECMAScript the second "+" has nothing to repeat. "(a)\2" refers to a group that does not
// exist. Property names and values are case-sensitive, so "\p{lu}" and "\p{Script=greek}" fail. In
// a class, "--" and "&&" may not be mixed on one level, and a negated class may not contain
// strings longer than one character. "a{70000}" is valid ECMAScript but above PCRE2's repeat limit
// of 65535.
INSTANTIATE_TEST_SUITE_P(Table, EcmaRejects,
                         testing::Values(
                             // Syntax that only PCRE2 knows.
                             "(?R)", "\\H", "\\h", "\\K", "\\Qa\\E", "\\X", "\\z", "\\A", "(?|a)", "(*FAIL)",
                             "\\g{1}(a)", "a++", "(?>a)", "(?#comment)", "(?P<n>a)", "(?x:a b)", "\\N",
                             // Unicode mode: no identity escapes of letters, no lone brackets, no octal.
                             "\\m", "\\-", "]", "{", "}", "a{", "a{,2}", "\\1", "(a)\\2", "\\00", "\\01", "\\c1",
                             "\\x4", "\\u12", "\\u{110000}", "\\k<nope>", "\\k", "\\p{Lu", "\\p{lu}",
                             "\\p{Letter=Lu}", "\\p{Script=greek}", "\\p{Script=Nope}", "\\P{RGI_Emoji}",
                             // Quantifiers with nothing to repeat, or out of order.
                             "*", "a**", "^*", "$+", "\\b*", "(?=a)*", "(?<=a)?", "a{3,2}",
                             // Groups.
                             "(a", "a)", "(?<1a>x)", "(?<a>x)(?<a>y)", "(?<a>(?<a>x))", "(?ii:a)", "(?i-i:a)",
                             "(?-:a)", "(?u:a)",
                             // Unicode sets mode classes.
                             "[a-]", "[-a]", "[\\w-]", "[(]", "[a&&&b]", "[a--b&&c]", "[a-z&&b]", "[a&&b-c]",
                             "[aa&&b]", "[&&a]", "[a!!b]", "[^\\q{ab}]", "[^[\\q{ab}]]", "[z-a]", "[\\B]", "[\\1]",
                             "[\\k]", "[", "[a", "[\\q{a", "[{]", "[|]",
                             // Features PCRE2 lacks: reported instead of silently changed.
                             "(?<=a+)b", "a{70000}", "\\p{RGI_Emoji}", "\\p{Changes_When_NFKC_Casefolded}"));

TEST(EcmaSemantics, EveryBinaryPropertyNameCompiles) {
    // Long names and their short aliases are listed side by side, for example "Dash" alone but
    // "Alphabetic" with "Alpha", since a source may use either form.
    for (const char* name : {"ASCII",
                             "ASCII_Hex_Digit",
                             "AHex",
                             "Alphabetic",
                             "Alpha",
                             "Any",
                             "Assigned",
                             "Bidi_Control",
                             "Bidi_C",
                             "Bidi_Mirrored",
                             "Bidi_M",
                             "Case_Ignorable",
                             "CI",
                             "Cased",
                             "Changes_When_Casefolded",
                             "CWCF",
                             "Changes_When_Casemapped",
                             "CWCM",
                             "Changes_When_Lowercased",
                             "CWL",
                             "Changes_When_Titlecased",
                             "CWT",
                             "Changes_When_Uppercased",
                             "CWU",
                             "Dash",
                             "Default_Ignorable_Code_Point",
                             "DI",
                             "Deprecated",
                             "Dep",
                             "Diacritic",
                             "Dia",
                             "Emoji",
                             "Emoji_Component",
                             "EComp",
                             "Emoji_Modifier",
                             "EMod",
                             "Emoji_Modifier_Base",
                             "EBase",
                             "Emoji_Presentation",
                             "EPres",
                             "Extended_Pictographic",
                             "ExtPict",
                             "Extender",
                             "Ext",
                             "Grapheme_Base",
                             "Gr_Base",
                             "Grapheme_Extend",
                             "Gr_Ext",
                             "Hex_Digit",
                             "Hex",
                             "IDS_Binary_Operator",
                             "IDSB",
                             "IDS_Trinary_Operator",
                             "IDST",
                             "ID_Continue",
                             "IDC",
                             "ID_Start",
                             "IDS",
                             "Ideographic",
                             "Ideo",
                             "Join_Control",
                             "Join_C",
                             "Logical_Order_Exception",
                             "LOE",
                             "Lowercase",
                             "Lower",
                             "Math",
                             "Noncharacter_Code_Point",
                             "NChar",
                             "Pattern_Syntax",
                             "Pat_Syn",
                             "Pattern_White_Space",
                             "Pat_WS",
                             "Quotation_Mark",
                             "QMark",
                             "Radical",
                             "Regional_Indicator",
                             "RI",
                             "Sentence_Terminal",
                             "STerm",
                             "Soft_Dotted",
                             "SD",
                             "Terminal_Punctuation",
                             "Term",
                             "Unified_Ideograph",
                             "UIdeo",
                             "Uppercase",
                             "Upper",
                             "Variation_Selector",
                             "VS",
                             "White_Space",
                             "space",
                             "XID_Continue",
                             "XIDC",
                             "XID_Start",
                             "XIDS"}) {
        // Uses the name twice, plain outside a class and negated inside one, so that both places
        // are translated: "Dash" gives "\p{Dash}[\P{Dash}]". Only compiling is checked here, not
        // which characters match. A failure does not stop the loop, so one run reports each name
        // that is refused.
        EXPECT_NO_THROW(compile(std::string("\\p{") + name + "}[\\P{" + name + "}]")) << name;
    }
}

}  // namespace
