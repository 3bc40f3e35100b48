// The ECMAScript pattern reader behind translate_ecma_regex(); split over a
// file for terms and groups and one for character classes.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "url_pattern_regex.h"

namespace urlkit::pattern {

// A character class operand: a set of single code points, as a PCRE2 bracket
// body when that is enough or else as a matcher of one code point, plus the
// strings of other lengths that \q{...} adds.
struct ClassSet {
    bool simple = true;
    std::string bracket;  // when simple: "a-z\p{Lu}", empty for the empty set
    std::string matcher;  // when not simple
    std::set<std::u32string> strings;
    bool may_contain_strings = false;
};

class EcmaRegexTranslator {
public:
    EcmaRegexTranslator(const std::u32string& source, bool ignore_case);
    TranslatedRegex run();

private:
    struct Flags {
        bool ignore_case, multiline, dot_all;
    };
    struct AltStep {
        int disjunction, alternative;
    };

    [[noreturn]] void fail(const std::string& what) const;
    bool at_end() const { return pos_ >= src_.size(); }
    char32_t peek(std::size_t ahead = 0) const;
    bool eat(char32_t c);
    void expect(char32_t c, const char* what);
    bool starts_with(std::u32string_view text) const;
    const Flags& flags() const { return flags_.back(); }

    // Terms and groups (url_pattern_regex_translate.cpp).
    void prescan();
    std::string disjunction();
    std::string alternative();
    std::string term();
    std::string atom();
    std::string group();
    std::string modifier_group();
    std::string named_group();
    std::string quantifier();
    void forbid_quantifier();
    std::string atom_escape();
    std::string backreference();
    char32_t character_escape(bool in_class);
    char32_t unicode_escape();
    std::optional<std::u32string> group_name();
    void record_group_name(const std::u32string& name);

    // Character classes (url_pattern_regex_class.cpp).
    std::string character_class();
    ClassSet class_contents();
    ClassSet class_operand(std::optional<char32_t>& single);
    std::optional<char32_t> class_set_character();
    ClassSet nested_class();
    ClassSet class_string_disjunction();
    ClassSet class_escape_set(char32_t letter);
    ClassSet property_set(bool negated);

    const std::u32string& src_;
    std::size_t pos_ = 0;
    std::vector<Flags> flags_;
    std::size_t total_groups_ = 0;
    std::set<std::u32string> prescanned_names_;
    std::map<std::u32string, std::string> pcre_names_;
    std::vector<std::size_t> capture_offsets_;
    std::vector<AltStep> alt_path_;
    int next_disjunction_ = 0;
    std::vector<std::pair<std::u32string, std::vector<AltStep>>> named_groups_;
};

// Helpers shared by both files (url_pattern_regex_class.cpp).
std::string pcre_literal(char32_t c);     // outside a class
std::string pcre_class_char(char32_t c);  // inside a bracket body; "" for a surrogate
std::string pcre_range(char32_t low, char32_t high);
std::string single_matcher(const ClassSet& set);
std::string word_bracket(bool ignore_case);

// Unicode properties (url_pattern_regex_property.cpp): the PCRE2 bracket item
// for \p{...} (or \P{...} when negated); throws PatternError.
std::string pcre_property(const std::u32string& body, bool negated);
bool is_property_of_strings(const std::u32string& body);

}  // namespace urlkit::pattern
