// One compiled component of a URL pattern (protocol, hostname, pathname...):
// its pattern string, regular expression and group names.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "url_pattern_parser.h"
#include "url_pattern_regex.h"
#include "urlkit/url_pattern.h"

namespace urlkit::pattern {

class Component {
public:
    // Throws PatternError for an invalid pattern or regular expression.
    static Component compile(const std::string& input, const EncodingCallback& encode,
                             const PatternOptions& options);

    bool test(std::string_view input) const;
    std::optional<UrlPatternComponentResult> exec(std::string_view input) const;

    const std::string& pattern_string() const { return pattern_string_; }
    bool has_regexp_groups() const { return has_regexp_groups_; }
    // Whether the component accepts one of the special schemes (protocol only).
    bool matches_special_scheme() const;

private:
    std::string pattern_string_;
    CompiledRegex regex_;
    std::vector<std::string> group_names_;
    std::vector<int> group_numbers_;
    bool has_regexp_groups_ = false;
    bool matches_any_ = false;          // the lone "*": every text without a line break
    std::optional<std::string> exact_;  // a pattern of fixed text only: that very text
};

}  // namespace urlkit::pattern
