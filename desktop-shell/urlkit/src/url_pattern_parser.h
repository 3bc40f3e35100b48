// The parts list of a pattern string, and what is generated from it: the
// regular expression (ECMAScript syntax) with its group names, and the
// normalised pattern string that the getters return.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace urlkit::pattern {

enum class PartType { FixedText, Regexp, SegmentWildcard, FullWildcard };
enum class PartModifier { None, Optional, ZeroOrMore, OneOrMore };

struct Part {
    PartType type = PartType::FixedText;
    std::u32string value;  // fixed text, or the regexp of a regexp part
    PartModifier modifier = PartModifier::None;
    std::u32string name;
    std::u32string prefix;
    std::u32string suffix;
};

// Per component: the delimiter that a segment wildcard stops at, and the
// prefix that a named group takes without braces ("/" in paths).
struct PatternOptions {
    std::u32string delimiter;  // empty or one code point
    std::u32string prefix;     // empty or one code point
    bool ignore_case = false;
};

// Canonicalises fixed text of a component; throws PatternError when it cannot.
using EncodingCallback = std::function<std::string(const std::string&)>;

std::vector<Part> parse_pattern_string(const std::u32string& input, const PatternOptions& options,
                                       const EncodingCallback& encode);

struct GeneratedRegexp {
    std::u32string source;                   // "^...$"
    std::vector<std::u32string> names;       // one per group part, in order
    std::vector<std::size_t> group_offsets;  // offset in `source` of each group part's "("
};

GeneratedRegexp generate_regexp(const std::vector<Part>& parts, const PatternOptions& options);
std::u32string generate_pattern_string(const std::vector<Part>& parts, const PatternOptions& options);

std::u32string segment_wildcard_regexp(const PatternOptions& options);
inline constexpr char32_t kFullWildcardRegexp[] = U".*";

std::u32string escape_regexp_string(std::u32string_view text);
std::u32string escape_pattern_string(std::u32string_view text);

}  // namespace urlkit::pattern
