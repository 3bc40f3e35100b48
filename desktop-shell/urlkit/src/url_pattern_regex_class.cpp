// ECMAScript character classes in Unicode sets mode ("v" flag) to PCRE2:
// ranges, nested classes, intersection (&&), subtraction (--), \q{...}
// strings, and the class escapes with their ECMAScript (ASCII) meaning.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>
#include <vector>

#include "url_pattern_regex_translator.h"
#include "url_pattern_text.h"

namespace urlkit::pattern {
namespace {

using Ranges = std::vector<std::pair<char32_t, char32_t>>;

// Written out as ranges because PCRE2's own \d, \s and \w take in further Unicode digits, spaces
// and letters once UCP is on. The tables must stay sorted and free of overlap, since
// complement_bracket depends on it.
const Ranges kDigits = {{'0', '9'}};
const Ranges kSpaces = {{0x09, 0x0D},     {0x20, 0x20},     {0xA0, 0xA0},     {0x1680, 0x1680}, {0x2000, 0x200A},
                        {0x2028, 0x2029}, {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000}, {0xFEFF, 0xFEFF}};

// \w; with ignoreCase it also holds U+017F and U+212A, which fold to "s" and "k".
Ranges word_ranges(bool ignore_case) {
    Ranges ranges = {{'0', '9'}, {'A', 'Z'}, {'_', '_'}, {'a', 'z'}};
    // Both lie above "z", so the list stays sorted. They matter for \W: if its complement still
    // held them, caseless matching would let \W accept "s" and "k".
    if (ignore_case) ranges.insert(ranges.end(), {{0x17F, 0x17F}, {0x212A, 0x212A}});
    return ranges;
}

std::string ranges_bracket(const Ranges& ranges) {
    std::string out;
    for (const auto& [low, high] : ranges) out += pcre_range(low, high);
    return out;
}

// Collects the gaps between sorted ranges, with next as the first code point not yet covered. For
// the digits the gaps are 0 to 0x2F and 0x3A to 0x10FFFF.
std::string complement_bracket(const Ranges& ranges) {
    Ranges complement;
    char32_t next = 0;
    for (const auto& [low, high] : ranges) {
        if (low > next) complement.push_back({next, low - 1});
        next = high + 1;
    }
    if (next <= 0x10FFFF) complement.push_back({next, 0x10FFFF});
    return ranges_bracket(complement);
}

bool is_empty(const ClassSet& set) {
    return set.simple && set.bracket.empty();
}

ClassSet from_bracket(std::string bracket) {
    ClassSet set;
    set.bracket = std::move(bracket);
    return set;
}

// A simple set is bracket text that can be joined with other bracket text. A set that needs a
// lookahead, a negation or an alternation carries a complete matcher for one code point instead.
ClassSet from_matcher(std::string matcher) {
    ClassSet set;
    set.simple = false;
    set.matcher = std::move(matcher);
    return set;
}

// Consumes one code point outside the set. Strings are not looked at, so callers first reject sets
// that may contain them. The empty set, as in "[^]", gives any code point, line breaks included.
std::string negated_matcher(const ClassSet& set) {
    if (set.simple) return set.bracket.empty() ? "(?s:.)" : "[^" + set.bracket + "]";
    return "(?:(?!" + set.matcher + ")(?s:.))";
}

// Simple items fuse into a single bracket, and only items with a matcher need an alternation:
// "[a[^b]]" gives "(?:[a]|[^b])".
ClassSet union_of(const std::vector<ClassSet>& items) {
    ClassSet out;
    std::string bracket;
    std::vector<std::string> matchers;
    for (const ClassSet& item : items) {
        out.strings.insert(item.strings.begin(), item.strings.end());
        out.may_contain_strings = out.may_contain_strings || item.may_contain_strings;
        if (item.simple)
            bracket += item.bracket;
        else
            matchers.push_back(item.matcher);
    }
    if (matchers.empty()) {
        out.bracket = std::move(bracket);
        return out;
    }
    std::string matcher = "(?:";
    if (!bracket.empty()) matchers.insert(matchers.begin(), "[" + bracket + "]");
    for (std::size_t i = 0; i < matchers.size(); ++i) matcher += (i ? "|" : "") + matchers[i];
    out.simple = false;
    out.matcher = matcher + ")";
    return out;
}

// The lookahead tests a without consuming, then b consumes the code point. If either side has no
// single code points the result has none, though shared strings may remain.
ClassSet intersection_of(const ClassSet& a, const ClassSet& b) {
    ClassSet out;
    if (!is_empty(a) && !is_empty(b))
        out = from_matcher("(?:(?=" + single_matcher(a) + ")" + single_matcher(b) + ")");
    std::set_intersection(a.strings.begin(), a.strings.end(), b.strings.begin(), b.strings.end(),
                          std::inserter(out.strings, out.strings.end()));
    // The flag follows the syntax and not the contents: "[^\q{ab}&&\q{cd}]" is rejected although
    // the two sides have no string in common.
    out.may_contain_strings = a.may_contain_strings && b.may_contain_strings;
    return out;
}

ClassSet difference_of(const ClassSet& a, const ClassSet& b) {
    ClassSet out;
    if (is_empty(b)) {
        out = a;
    } else if (!is_empty(a)) {
        out = from_matcher("(?:(?!" + single_matcher(b) + ")" + single_matcher(a) + ")");
    }
    // Copying a may have brought its strings along; they are dropped so that only the difference
    // is inserted.
    out.strings.clear();
    std::set_difference(a.strings.begin(), a.strings.end(), b.strings.begin(), b.strings.end(),
                        std::inserter(out.strings, out.strings.end()));
    out.may_contain_strings = a.may_contain_strings;
    return out;
}

// A class with strings: the longer strings first, then single code points,
// then the empty string, the order in which ECMAScript tries them.
std::string class_fragment(const ClassSet& set) {
    if (set.strings.empty()) return single_matcher(set);
    std::vector<std::u32string> strings(set.strings.begin(), set.strings.end());
    std::stable_sort(strings.begin(), strings.end(),
                     [](const auto& x, const auto& y) { return x.size() > y.size(); });
    // "[\q{abc|d|}]" gives "(?:abc|[d]|)": the long string, the single code points, then an empty
    // alternative.
    std::string out = "(?:";
    for (const auto& text : strings) {
        if (text.empty()) continue;
        for (char32_t c : text) out += pcre_literal(c);
        out += "|";
    }
    out += single_matcher(set);
    if (set.strings.count(U"")) out += "|";
    return out + ")";
}

}  // namespace

std::string pcre_literal(char32_t c) {
    if (c >= 0xD800 && c <= 0xDFFF) return "(?!)";  // a lone surrogate never occurs in UTF-8 text
    if (c < 0x80 && (is_ascii_alpha(c) || is_ascii_digit(c))) return std::string(1, static_cast<char>(c));
    // All but ASCII letters and digits are written as hex escapes, "." as \x{2E}, so the text has
    // no special meaning to PCRE2 inside or outside brackets.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "\\x{%X}", static_cast<unsigned>(c));
    return buffer;
}

// Inside brackets the "(?!)" of pcre_literal would be read as four ordinary characters, so a
// surrogate adds nothing instead.
std::string pcre_class_char(char32_t c) {
    if (c >= 0xD800 && c <= 0xDFFF) return "";
    return pcre_literal(c);
}

// PCRE2 refuses surrogates in UTF mode, so a range across them is split: 0xD700 to 0xE0FF becomes
// D700-D7FF and E000-E0FF. A range wholly within them gives an empty string.
std::string pcre_range(char32_t low, char32_t high) {
    std::string out;
    auto emit = [&](char32_t a, char32_t b) {
        out += pcre_class_char(a);
        if (b != a) out += "-" + pcre_class_char(b);
    };
    if (high < 0xD800 || low > 0xDFFF) {
        emit(low, high);
    } else {
        if (low < 0xD800) emit(low, 0xD7FF);
        if (high > 0xDFFF) emit(0xE000, high);
    }
    return out;
}

// An empty set must match nothing. PCRE2 would take the "]" of "[]" as a literal member, so
// "(?!)", which fails everywhere, is written instead.
std::string single_matcher(const ClassSet& set) {
    if (set.simple) return set.bracket.empty() ? "(?!)" : "[" + set.bracket + "]";
    return set.matcher;
}

std::string word_bracket(bool ignore_case) {
    return ranges_bracket(word_ranges(ignore_case));
}

std::string EcmaRegexTranslator::character_class() {
    ++pos_;  // "["
    const bool negated = eat('^');
    const ClassSet set = class_contents();
    if (!negated) return class_fragment(set);
    if (set.may_contain_strings) fail("negated character class may contain strings");
    return negated_matcher(set);
}

ClassSet EcmaRegexTranslator::nested_class() {
    ++pos_;  // "["
    const bool negated = eat('^');
    ClassSet set = class_contents();
    if (!negated) return set;
    if (set.may_contain_strings) fail("negated character class may contain strings");
    return from_matcher(negated_matcher(set));
}

// The contents after "[" or "[^", up to and including the closing "]".
ClassSet EcmaRegexTranslator::class_contents() {
    if (eat(']')) return {};
    // Reads one operand and, when a lone "-" follows a single character, the upper end of a range.
    // Returns true only for a range. A "--" is left in place for the caller to read as
    // subtraction.
    auto operand_or_range = [this](ClassSet& out) {
        std::optional<char32_t> low;
        out = class_operand(low);
        if (!low || peek() != '-' || peek(1) == '-') return false;
        ++pos_;
        std::optional<char32_t> high;
        class_operand(high);
        if (!high) fail("invalid character class range");
        if (*high < *low) fail("range out of order in character class");
        out = from_bracket(pcre_range(*low, *high));
        return true;
    };
    ClassSet first;
    const bool first_is_range = operand_or_range(first);
    for (const std::u32string_view op : {std::u32string_view(U"&&"), std::u32string_view(U"--")}) {
        // A bare range may not be an operand: "[a-z&&b]" falls through to the union loop and fails
        // there, while "[[a-z]&&b]" is accepted.
        if (first_is_range || !starts_with(op)) continue;
        ClassSet result = first;
        // Operators of one kind chain from left to right. Mixing "&&" with "--" leaves the other
        // operator where "]" is expected, and fails.
        while (starts_with(op)) {
            pos_ += 2;
            if (op == U"&&" && peek() == '&') fail("invalid set operation in character class");
            std::optional<char32_t> unused;
            const ClassSet rhs = class_operand(unused);
            result = op == U"&&" ? intersection_of(result, rhs) : difference_of(result, rhs);
        }
        if (!eat(']')) fail("invalid set operation in character class");
        return result;
    }
    std::vector<ClassSet> items{first};
    while (!eat(']')) {
        if (at_end()) fail("unterminated character class");
        if (starts_with(U"&&") || starts_with(U"--")) fail("invalid set operation in character class");
        items.emplace_back();
        operand_or_range(items.back());
    }
    return union_of(items);
}

// Sets single only when the operand is one plain or escaped character, which is what may serve as
// the end of a range. A surrogate is still reported there, although its bracket text is empty.
ClassSet EcmaRegexTranslator::class_operand(std::optional<char32_t>& single) {
    single.reset();
    if (at_end()) fail("unterminated character class");
    if (peek() == '[') return nested_class();
    if (peek() == '\\') {
        const char32_t letter = peek(1);
        if (std::u32string_view(U"dDsSwW").find(letter) != std::u32string_view::npos) {
            pos_ += 2;
            return class_escape_set(letter);
        }
        if (letter == 'p' || letter == 'P') {
            pos_ += 2;
            return property_set(letter == 'P');
        }
        if (letter == 'q') {
            pos_ += 2;
            return class_string_disjunction();
        }
    }
    single = class_set_character();
    if (!single) fail("invalid character in character class");
    return from_bracket(pcre_class_char(*single));
}

std::optional<char32_t> EcmaRegexTranslator::class_set_character() {
    const char32_t c = peek();
    if (c == '\\') {
        ++pos_;
        return character_escape(true);
    }
    if (at_end() || std::u32string_view(U"()[]{}/-|").find(c) != std::u32string_view::npos) return std::nullopt;
    if (std::u32string_view(U"&!#$%*+,.:;<=>?@^`~").find(c) != std::u32string_view::npos && peek(1) == c) {
        fail("reserved double punctuator in character class");
    }
    ++pos_;
    return c;
}

// \q{abc|d|}: strings in a class; single code points join the set itself.
ClassSet EcmaRegexTranslator::class_string_disjunction() {
    expect('{', "invalid \\q escape");
    // Starts with one empty alternative, so "\q{}" holds the empty string and each "|" only has to
    // open the next one.
    std::vector<std::u32string> alternatives(1);
    while (!eat('}')) {
        if (at_end()) fail("unterminated \\q escape");
        if (eat('|')) {
            alternatives.emplace_back();
            continue;
        }
        const auto c = class_set_character();
        if (!c) fail("invalid character in \\q escape");
        alternatives.back().push_back(*c);
    }
    ClassSet set;
    for (const auto& text : alternatives) {
        // One-character alternatives become ordinary members, so a class with only those can still
        // be negated, as in "[^\q{a|b}]".
        if (text.size() == 1) {
            set.bracket += pcre_class_char(text[0]);
        } else {
            set.strings.insert(text);
            set.may_contain_strings = true;
        }
    }
    return set;
}

// A letter other than the five listed is taken as \W, so callers must pass one of dDsSwW.
ClassSet EcmaRegexTranslator::class_escape_set(char32_t letter) {
    switch (letter) {
        case 'd':
            return from_bracket(ranges_bracket(kDigits));
        case 'D':
            return from_bracket(complement_bracket(kDigits));
        case 's':
            return from_bracket(ranges_bracket(kSpaces));
        case 'S':
            return from_bracket(complement_bracket(kSpaces));
        case 'w':
            return from_bracket(ranges_bracket(word_ranges(flags().ignore_case)));
        default:
            return from_bracket(complement_bracket(word_ranges(flags().ignore_case)));
    }
}

ClassSet EcmaRegexTranslator::property_set(bool negated) {
    expect('{', "invalid property escape");
    std::u32string body;
    while (!at_end() && peek() != '}') body.push_back(src_[pos_++]);
    expect('}', "invalid property escape");
    // Tested before the lookup because such a property can match sequences of code points, which
    // bracket text cannot hold. Only the message differs for \P.
    if (is_property_of_strings(body)) {
        if (negated) fail("negated property of strings");
        fail("properties of strings are not supported by this matcher");
    }
    try {
        return from_bracket(pcre_property(body, negated));
    } catch (const PatternError& e) {
        fail(e.what());
    }
}

}  // namespace urlkit::pattern
