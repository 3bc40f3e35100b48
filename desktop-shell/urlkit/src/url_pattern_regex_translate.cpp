// ECMAScript pattern syntax (Unicode sets mode) to PCRE2: disjunctions, terms,
// assertions, quantifiers, groups and escapes outside character classes.
#include <cstdint>
#include <string>

#include "url_pattern_regex_translator.h"
#include "url_pattern_text.h"

namespace urlkit::pattern {
namespace {

// Translates an ECMAScript pattern into PCRE2 text in one recursive descent: a disjunction splits
// into alternatives, these into terms, and a term into an assertion or an atom with its
// quantifier, while groups lead back to a disjunction. A prescan runs first, because references
// may name groups that open later. The methods share a read position, a stack of flags, the path
// of enclosing alternatives and the list of capture offsets; each method consumes what it
// translates and leaves the position just after it. Syntax errors end the translation by throwing
// PatternError.
constexpr std::uint64_t kMaxQuantifier = 65535;  // PCRE2's own limit
// Only the inside of a bracket expression; users add "[...]" or "[^...]" themselves.
const char* const kLineTerminators = "\\x{A}\\x{D}\\x{2028}\\x{2029}";

// Spells the boundary out with lookarounds, so it uses the word set from word_bracket instead of
// PCRE2's own "\b". A boundary has a word character on exactly one side; the negated form has one
// on both sides or on neither. Negative lookarounds succeed at the ends of the text, so the
// outside counts as non-word.
std::string word_boundary(bool ignore_case, bool negated) {
    const std::string w = "[" + word_bracket(ignore_case) + "]";
    if (!negated) return "(?:(?<=" + w + ")(?!" + w + ")|(?<!" + w + ")(?=" + w + "))";
    return "(?:(?<=" + w + ")(?=" + w + ")|(?<!" + w + ")(?!" + w + "))";
}

bool is_syntax_character(char32_t c) {
    return std::u32string_view(U"^$\\.*+?()[]{}|").find(c) != std::u32string_view::npos;
}

}  // namespace

// Each call builds a fresh translator, because counters, names and offsets accumulate during a run
// and are moved out at its end.
TranslatedRegex translate_ecma_regex(const std::u32string& source, bool ignore_case) {
    return EcmaRegexTranslator(source, ignore_case).run();
}

EcmaRegexTranslator::EcmaRegexTranslator(const std::u32string& source, bool ignore_case) : src_(source) {
    // The bottom entry of the flag stack holds the flags of the whole pattern. Multiline and
    // dot-all start off and can only be switched on by a modifier group.
    flags_.push_back({ignore_case, false, false});
}

TranslatedRegex EcmaRegexTranslator::run() {
    prescan();
    // The prescan must come before this, since it supplies the group total and the names that
    // references are checked against.
    std::string out = disjunction();
    // A disjunction stops only at the end or at a ")" it did not open, so any remaining input
    // means an extra ")".
    if (!at_end()) fail("unmatched ')'");
    return {std::move(out), std::move(capture_offsets_)};
}

void EcmaRegexTranslator::fail(const std::string& what) const {
    throw PatternError("invalid regular expression: " + what);
}

char32_t EcmaRegexTranslator::peek(std::size_t ahead) const {
    // Past the end this gives a value that is no code point, so callers can compare several
    // positions ahead without testing bounds.
    return pos_ + ahead < src_.size() ? src_[pos_ + ahead] : char32_t(0xFFFFFFFF);
}

bool EcmaRegexTranslator::eat(char32_t c) {
    if (at_end() || src_[pos_] != c) return false;
    ++pos_;
    return true;
}

void EcmaRegexTranslator::expect(char32_t c, const char* what) {
    if (!eat(c)) fail(what);
}

bool EcmaRegexTranslator::starts_with(std::u32string_view text) const {
    // Near the end compare() sees fewer characters than the text has and reports a difference, so
    // a cut-off prefix does not match.
    return src_.compare(pos_, text.size(), text) == 0;
}

// Counts the capture groups and collects their names before the real pass:
// backreferences may point forwards.
void EcmaRegexTranslator::prescan() {
    const std::size_t saved = pos_;
    pos_ = 0;
    while (!at_end()) {
        const char32_t c = src_[pos_];
        if (c == '\\') {
            // Skips the escaped character as well, so "\(" is not counted as a group and "\[" does
            // not open a class.
            pos_ += 2;
        } else if (c == '[') {
            // Parentheses inside a class are literals. Classes nest in Unicode sets mode, so the
            // depth is tracked: in "[a[(]b](c)" only the last parenthesis opens a group.
            int depth = 1;
            ++pos_;
            while (!at_end() && depth > 0) {
                if (src_[pos_] == '\\') {
                    pos_ += 2;
                    continue;
                }
                if (src_[pos_] == '[') ++depth;
                if (src_[pos_] == ']') --depth;
                ++pos_;
            }
        } else if (c == '(' && peek(1) != '?') {
            ++total_groups_;
            ++pos_;
        } else if (c == '(' && peek(2) == '<' && peek(3) != '=' && peek(3) != '!') {
            // "(?<" opens a named group unless "=" or "!" follows, which makes it a lookbehind. An
            // invalid name is merely not collected here; the main pass reports it when it reaches
            // the group.
            ++total_groups_;
            pos_ += 3;
            if (auto name = group_name()) prescanned_names_.insert(*name);
        } else {
            ++pos_;
        }
    }
    pos_ = saved;
}

std::string EcmaRegexTranslator::disjunction() {
    // The number is taken before any nested disjunction is parsed, so every disjunction has its
    // own. With the alternative index it tells record_group_name which branches enclose a group.
    const int id = next_disjunction_++;
    std::string out;
    for (int alternative_index = 0;; ++alternative_index) {
        alt_path_.push_back({id, alternative_index});
        out += alternative();
        alt_path_.pop_back();
        // Anything other than "|" ends the disjunction. A ")" is left unread for the group that
        // opened it, or for run() to reject.
        if (!eat('|')) return out;
        out += '|';
    }
}

std::string EcmaRegexTranslator::alternative() {
    std::string out;
    while (!at_end() && peek() != '|' && peek() != ')') out += term();
    return out;
}

std::string EcmaRegexTranslator::term() {
    const std::string terminators = kLineTerminators;
    if (eat('^')) {
        forbid_quantifier();
        // Line starts are spelled out in the pattern, so they follow the four ECMAScript line
        // terminators and not PCRE2's newline setting.
        return flags().multiline ? "(?:\\A|(?<=[" + terminators + "]))" : "\\A";
    }
    if (eat('$')) {
        forbid_quantifier();
        // "\z" matches only at the very end, whereas a plain "$" in PCRE2 would by default also
        // match before a final newline.
        return flags().multiline ? "(?:\\z|(?=[" + terminators + "]))" : "\\z";
    }
    // Must be tested before atom(), whose escape handling refuses "\b" and "\B" outside a class.
    if (starts_with(U"\\b") || starts_with(U"\\B")) {
        const bool negated = peek(1) == 'B';
        pos_ += 2;
        forbid_quantifier();
        return word_boundary(flags().ignore_case, negated);
    }
    const bool lookahead = starts_with(U"(?=") || starts_with(U"(?!");
    const bool lookbehind = starts_with(U"(?<=") || starts_with(U"(?<!");
    if (lookahead || lookbehind) {
        const std::size_t length = lookahead ? 3 : 4;
        std::string open;
        // PCRE2 spells these four openers the same way, so they are copied; the characters are
        // known to be ASCII from the tests above.
        for (std::size_t i = 0; i < length; ++i) open += static_cast<char>(src_[pos_ + i]);
        pos_ += length;
        std::string inner = disjunction();
        expect(')', "unterminated group");
        forbid_quantifier();
        return open + inner + ")";
    }
    // Both values must be taken before atom() runs, because it moves the position and adds this
    // group and its nested ones to the list. The list size plus one is therefore this group's own
    // number: for "(b)" in "(a)(b)*" the size is 1 and the callout carries 2.
    const std::size_t groups_before = capture_offsets_.size();
    const bool capture = peek() == '(' && (peek(1) != '?' || (peek(2) == '<' && peek(3) != '=' && peek(3) != '!'));
    std::string out = atom();
    const std::string repeat = quantifier();
    // quantifier() writes its numbers without leading zeros, so "{0" really means a minimum of
    // zero: "{05}" arrives as "{5}" and does not match.
    const bool min_zero = !repeat.empty() && (repeat[0] == '*' || repeat[0] == '?' || repeat.rfind("{0", 0) == 0);
    if (capture && min_zero) {
        // An iteration past the minimum that matches the empty string fails in
        // ECMAScript (the group stays undefined); the callout rejects it here.
        out = "(?:" + out + "(?C{" + std::to_string(groups_before + 1) + "}))";
    }
    return out + repeat;
}

std::string EcmaRegexTranslator::atom() {
    const char32_t c = peek();
    switch (c) {
        case '.':
            ++pos_;
            // Lists the excluded characters explicitly, so the dot does not depend on PCRE2's
            // newline setting.
            return flags().dot_all ? "(?s:.)" : "[^" + std::string(kLineTerminators) + "]";
        case '(':
            return group();
        case '[':
            return character_class();
        case '\\':
            ++pos_;
            return atom_escape();
        case '*':
        case '+':
        case '?':
        case '{':
            // fail() throws, so control does not run on into the next case. This also refuses a
            // second quantifier: in "a*+" the "+" starts a new term and ends here, before PCRE2
            // could read it as possessive.
            fail("nothing to repeat");
        case '}':
        case ']':
            fail("lone bracket");
        default:
            ++pos_;
            return pcre_literal(c);
    }
}

// Called after an assertion has been consumed; "^*" and "(?=a)+" are both errors, because
// assertions cannot be repeated in Unicode mode.
void EcmaRegexTranslator::forbid_quantifier() {
    const char32_t c = peek();
    if (c == '*' || c == '+' || c == '?' || c == '{') fail("nothing to repeat");
}

// Returns an empty string when no quantifier follows. Braces are rewritten from the parsed
// numbers, so "{2,2}" becomes "{2}" and "{02,}" becomes "{2,}".
std::string EcmaRegexTranslator::quantifier() {
    std::string out;
    const char32_t c = peek();
    if (c == '*' || c == '+' || c == '?') {
        out = static_cast<char>(c);
        ++pos_;
    } else if (c == '{') {
        ++pos_;
        auto number = [this]() -> std::optional<std::uint64_t> {
            if (!is_ascii_digit(peek())) return std::nullopt;
            std::uint64_t value = 0;
            while (is_ascii_digit(peek()))
                value = std::min<std::uint64_t>(value * 10 + (src_[pos_++] - '0'), 1u << 30);
            return value;
        };
        const auto low = number();
        if (!low) fail("incomplete quantifier");
        const bool comma = eat(',');
        // Three cases: "{3}" uses the low bound for both, "{3,5}" reads a second number, and
        // "{3,}" leaves the high bound empty, which means open-ended.
        const std::optional<std::uint64_t> high = comma ? number() : low;
        const bool open_ended = comma && !high;
        expect('}', "incomplete quantifier");
        if (!open_ended && *high < *low) fail("numbers out of order in quantifier");
        if (*low > kMaxQuantifier || (!open_ended && *high > kMaxQuantifier)) {
            fail("quantifier bound above 65535 is not supported");
        }
        out = "{" + std::to_string(*low);
        if (open_ended)
            out += ",";
        else if (*high != *low)
            out += "," + std::to_string(*high);
        out += "}";
    } else {
        return out;
    }
    // The lazy mark may follow all forms, and term() still recognises a zero minimum because it
    // looks only at the start of the text.
    if (eat('?')) out += '?';
    return out;
}

std::string EcmaRegexTranslator::group() {
    if (peek(1) != '?') {
        // Recorded before the contents are parsed, so entries follow the order of opening
        // parentheses, which is also how PCRE2 numbers groups: "(a(b))" gives offsets 0 and 2.
        capture_offsets_.push_back(pos_);
        ++pos_;
        std::string inner = disjunction();
        expect(')', "unterminated group");
        return "(" + inner + ")";
    }
    if (starts_with(U"(?:")) {
        pos_ += 3;
        std::string inner = disjunction();
        expect(')', "unterminated group");
        return "(?:" + inner + ")";
    }
    if (starts_with(U"(?<")) return named_group();
    // Everything else that starts with "(?" ends up here, so unknown forms such as "(?#" are
    // refused as an invalid group.
    return modifier_group();
}

std::string EcmaRegexTranslator::named_group() {
    const std::size_t open = pos_;
    pos_ += 3;
    const auto name = group_name();
    if (!name) fail("invalid capture group name");
    record_group_name(*name);
    capture_offsets_.push_back(open);
    std::string& pcre_name = pcre_names_[*name];
    // Groups get generated labels, since ECMAScript names may contain characters such as "$" that
    // PCRE2 does not allow. The lookup has already inserted the entry, so the first name becomes
    // "n1". A repeated name, or one that a "\k" met earlier, keeps its label.
    if (pcre_name.empty()) pcre_name = "n" + std::to_string(pcre_names_.size());
    const std::string label = pcre_name;
    std::string inner = disjunction();
    expect(')', "unterminated group");
    return "(?<" + label + ">" + inner + ")";
}

// "(?ims-ims:...)": flags switched on or off for the group.
std::string EcmaRegexTranslator::modifier_group() {
    pos_ += 2;
    std::string add, remove;
    auto read_flags = [&](std::string& into) {
        while (peek() == 'i' || peek() == 'm' || peek() == 's') {
            const char flag = static_cast<char>(src_[pos_++]);
            // Both lists are checked, so "(?ii:" and "(?i-i:" are refused alike.
            if (add.find(flag) != std::string::npos || remove.find(flag) != std::string::npos) {
                fail("repeated flag in modifier group");
            }
            into += flag;
        }
    };
    read_flags(add);
    const bool dash = eat('-');
    if (dash) read_flags(remove);
    // At least one flag is needed: "(?-:" is an error, while "(?i-:" passes.
    if (!eat(':') || (add.empty() && remove.empty())) fail("invalid group");
    Flags inner_flags = flags();
    for (char flag : add + remove) {
        const bool on = add.find(flag) != std::string::npos;
        if (flag == 'i') inner_flags.ignore_case = on;
        if (flag == 'm') inner_flags.multiline = on;
        if (flag == 's') inner_flags.dot_all = on;
    }
    const bool case_changes = inner_flags.ignore_case != flags().ignore_case;
    // The new flags cover only the contents and are popped before the group is closed.
    flags_.push_back(inner_flags);
    std::string inner = disjunction();
    flags_.pop_back();
    expect(')', "unterminated group");
    // Only the case flag needs PCRE2 syntax, and only when it changes. The other two are already
    // written into the translated dots and anchors.
    const std::string open = !case_changes ? "(?:" : inner_flags.ignore_case ? "(?i:" : "(?-i:";
    return open + inner + ")";
}

// A group name up to and including its ">"; nullopt when it is not valid.
std::optional<std::u32string> EcmaRegexTranslator::group_name() {
    std::u32string name;
    while (!at_end() && peek() != '>') {
        char32_t c = src_[pos_];
        if (c == '\\') {
            ++pos_;
            if (peek() != 'u') return std::nullopt;
            // unicode_escape() expects the position on the "u", which the check above has just
            // confirmed.
            c = unicode_escape();
        } else {
            ++pos_;
        }
        if (!is_name_code_point(c, name.empty())) return std::nullopt;
        name.push_back(c);
    }
    if (name.empty() || !eat('>')) return std::nullopt;
    return name;
}

// Two groups may share a name only in different alternatives of one disjunction.
void EcmaRegexTranslator::record_group_name(const std::u32string& name) {
    for (const auto& [other, path] : named_groups_) {
        if (other != name) continue;
        std::size_t i = 0;
        while (i < path.size() && i < alt_path_.size() && path[i].disjunction == alt_path_[i].disjunction &&
               path[i].alternative == alt_path_[i].alternative) {
            ++i;
        }
        // The paths must part inside the same disjunction. "(?<y>a)|(?<y>b)" parts at alternatives
        // 0 and 1 and is allowed; in "(?<y>a)(?<y>b)" the paths are equal, so both groups could
        // take part in one match and the name is refused.
        const bool separated =
            i < path.size() && i < alt_path_.size() && path[i].disjunction == alt_path_[i].disjunction;
        if (!separated) fail("duplicate capture group name");
    }
    named_groups_.push_back({name, alt_path_});
}

std::string EcmaRegexTranslator::atom_escape() {
    if (at_end()) fail("\\ at end of pattern");
    const char32_t c = peek();
    // "\0" is not a reference and goes on to character_escape().
    if (c >= '1' && c <= '9') return backreference();
    if (c == 'k') {
        ++pos_;
        expect('<', "invalid named reference");
        const auto name = group_name();
        if (!name || prescanned_names_.count(*name) == 0) fail("invalid named reference");
        std::string& pcre_name = pcre_names_[*name];
        // A reference ahead of its group creates the label here, and named_group() then reuses it.
        if (pcre_name.empty()) pcre_name = "n" + std::to_string(pcre_names_.size());
        return "(?:\\k<" + pcre_name + ">)";
    }
    if (std::u32string_view(U"dDsSwW").find(c) != std::u32string_view::npos) {
        ++pos_;
        return single_matcher(class_escape_set(c));
    }
    if (c == 'p' || c == 'P') {
        ++pos_;
        return single_matcher(property_set(c == 'P'));
    }
    return pcre_literal(character_escape(false));
}

std::string EcmaRegexTranslator::backreference() {
    std::uint64_t number = 0;
    while (is_ascii_digit(peek())) number = std::min<std::uint64_t>(number * 10 + (src_[pos_++] - '0'), 1u << 30);
    // The total comes from the prescan, so "\2(a)(b)" is valid and "\3(a)(b)" is not. All digits
    // belong to the number: "\10" never means group 1 followed by "0".
    if (number > total_groups_) fail("invalid backreference");
    return "(?:\\g{" + std::to_string(number) + "})";
}

// The escape after a "\" that stands for one code point.
char32_t EcmaRegexTranslator::character_escape(bool in_class) {
    if (at_end()) fail("\\ at end of pattern");
    const char32_t c = src_[pos_++];
    switch (c) {
        case 'f':
            return 0x0C;
        case 'n':
            return 0x0A;
        case 'r':
            return 0x0D;
        case 't':
            return 0x09;
        case 'v':
            return 0x0B;
        case 'c':
            // The remainder maps both cases to the same control code: "J" (74) and "j" (106) both
            // give 10, a line feed.
            if (is_ascii_alpha(peek())) return src_[pos_++] % 32;
            fail("invalid control escape");
        case '0':
            if (is_ascii_digit(peek())) fail("invalid decimal escape");
            return 0;
        case 'x': {
            // Both digits are verified first, as stoul would accept a single digit and throw its
            // own exception type for none.
            if (!is_ascii_hex_digit(peek()) || !is_ascii_hex_digit(peek(1))) fail("invalid hexadecimal escape");
            const char32_t value = static_cast<char32_t>(std::stoul(to_utf8(src_.substr(pos_, 2)), nullptr, 16));
            pos_ += 2;
            return value;
        }
        case 'u':
            // Steps back onto the "u", which unicode_escape() skips itself.
            --pos_;
            return unicode_escape();
        default:
            break;
    }
    if (is_syntax_character(c) || c == '/') return c;
    // Inside a class "\b" is a backspace, and the punctuation reserved by Unicode sets mode may be
    // escaped; outside a class "\-" is an error.
    if (in_class && (c == 'b' || std::u32string_view(U"&-!#%,:;<=>@`~").find(c) != std::u32string_view::npos)) {
        return c == 'b' ? 0x08 : c;
    }
    fail("invalid escape");
}

// "u{hex}" or "uHHHH" (a surrogate pair of two such escapes is joined).
char32_t EcmaRegexTranslator::unicode_escape() {
    ++pos_;  // the "u"
    auto hex4 = [this](std::size_t at) -> std::optional<char32_t> {
        char32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const char32_t d = at + i < src_.size() ? src_[at + i] : 0;
            if (!is_ascii_hex_digit(d)) return std::nullopt;
            // Setting bit 0x20 lowers the letter: "F" (0x46) becomes 0x66, and 0x66 - 0x61 + 10 is
            // 15.
            value = value * 16 + (is_ascii_digit(d) ? d - '0' : (d | 0x20) - 'a' + 10);
        }
        return value;
    };
    if (eat('{')) {
        char32_t value = 0;
        std::size_t digits = 0;
        while (is_ascii_hex_digit(peek())) {
            const char32_t d = src_[pos_++];
            value = value * 16 + (is_ascii_digit(d) ? d - '0' : (d | 0x20) - 'a' + 10);
            // Checked after every digit, so the value cannot overflow however many digits follow;
            // leading zeros are fine.
            if (value > 0x10FFFF) fail("invalid Unicode escape");
            ++digits;
        }
        if (digits == 0 || !eat('}')) fail("invalid Unicode escape");
        return value;
    }
    const auto lead = hex4(pos_);
    if (!lead) fail("invalid Unicode escape");
    pos_ += 4;
    if (*lead >= 0xD800 && *lead <= 0xDBFF && peek() == '\\' && peek(1) == 'u') {
        const auto trail = hex4(pos_ + 2);
        if (trail && *trail >= 0xDC00 && *trail <= 0xDFFF) {
            pos_ += 6;
            return 0x10000 + ((*lead - 0xD800) << 10) + (*trail - 0xDC00);
        }
    }
    return *lead;
}

}  // namespace urlkit::pattern
