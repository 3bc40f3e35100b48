// Regular expressions of URL patterns: ECMAScript syntax with the "v" flag
// (and "i" for ignoreCase), checked as a JavaScript engine would check it and
// run through PCRE2 (UTF mode, UCP).
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace urlkit::pattern {

struct TranslatedRegex {
    std::string pcre;                          // PCRE2 pattern text
    std::vector<std::size_t> capture_offsets;  // offset in the source of each capture group's "("
};

// Checks `source` as an ECMAScript pattern and writes the equivalent PCRE2
// pattern; throws PatternError for what ECMAScript rejects and for the few
// features that PCRE2 cannot express.
TranslatedRegex translate_ecma_regex(const std::u32string& source, bool ignore_case);

class CompiledRegex {
public:
    // Throws PatternError when the pattern is invalid or PCRE2 refuses it.
    static CompiledRegex compile(const std::u32string& ecma_source, bool ignore_case);

    bool matches(std::string_view subject) const;
    // The capture groups 1..n of a match (nullopt for a group that did not
    // take part), or nullopt when there is no match.
    std::optional<std::vector<std::optional<std::string>>> exec(std::string_view subject) const;

    // The capture group number of each "(" at the given source offsets.
    std::vector<int> group_numbers(const std::vector<std::size_t>& source_offsets) const;
    const std::string& pcre_pattern() const { return pcre_; }

    struct Code;

private:
    std::shared_ptr<const Code> code_;
    std::string pcre_;
    std::vector<std::size_t> capture_offsets_;
};

}  // namespace urlkit::pattern
