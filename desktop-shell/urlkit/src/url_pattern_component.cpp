/*
 * Compiles one component's pattern text into a regular expression and matches text against it. The
 * text is parsed into parts, and from those come the expression, the normalised pattern string and
 * the group names. Two shortcuts for simple patterns let test() skip the expression, while exec()
 * runs it every time because it needs the groups.
 */
#include "url_pattern_component.h"

#include <algorithm>

#include "url_pattern_text.h"

namespace urlkit::pattern {
namespace {

// What "." of a "*" wildcard does not match.
bool has_line_terminator(std::string_view text) {
    // Covers "\n", "\r" and the UTF-8 forms of U+2028 and U+2029. If this set differed from that
    // of the expression, test() and exec() would disagree.
    return text.find_first_of("\n\r") != std::string_view::npos ||
           text.find("\xE2\x80\xA8") != std::string_view::npos ||
           text.find("\xE2\x80\xA9") != std::string_view::npos;
}

}  // namespace

Component Component::compile(const std::string& input, const EncodingCallback& encode,
                             const PatternOptions& options) {
    const std::vector<Part> parts = parse_pattern_string(to_code_points(input), options, encode);
    const GeneratedRegexp generated = generate_regexp(parts, options);
    Component component;
    component.regex_ = CompiledRegex::compile(generated.source, options.ignore_case);
    component.pattern_string_ = to_utf8(generate_pattern_string(parts, options));
    for (const auto& name : generated.names) component.group_names_.push_back(to_utf8(name));
    // Runs parallel to group_names_: entry i is the capture number of name i, which exec() relies
    // on.
    component.group_numbers_ = component.regex_.group_numbers(generated.group_offsets);
    component.has_regexp_groups_ =
        std::any_of(parts.begin(), parts.end(), [](const Part& p) { return p.type == PartType::Regexp; });
    // No parts means empty text is the only match. Both exact_ cases need a case-sensitive
    // pattern, since test() compares bytes.
    if (!options.ignore_case && parts.empty()) component.exact_ = std::string();
    if (!options.ignore_case && parts.size() == 1 && parts[0].type == PartType::FixedText &&
        parts[0].modifier == PartModifier::None) {
        component.exact_ = to_utf8(parts[0].value);
    }
    component.matches_any_ = parts.size() == 1 && parts[0].type == PartType::FullWildcard &&
                             parts[0].modifier == PartModifier::None && parts[0].prefix.empty() &&
                             parts[0].suffix.empty();
    return component;
}

bool Component::test(std::string_view input) const {
    if (exact_) return input == *exact_;
    if (matches_any_) return !has_line_terminator(input);
    return regex_.matches(input);
}

std::optional<UrlPatternComponentResult> Component::exec(std::string_view input) const {
    const auto groups = regex_.exec(input);
    if (!groups) return std::nullopt;
    UrlPatternComponentResult result;
    result.input = std::string(input);
    for (std::size_t i = 0; i < group_names_.size(); ++i) {
        const int number = group_numbers_[i];
        std::optional<std::string> value;
        // Capture numbers start at 1 while `groups` starts at 0, so number 1 reads element 0. A
        // number out of range leaves the value empty, but the name is still entered in the result.
        if (number > 0 && static_cast<std::size_t>(number) <= groups->size()) value = (*groups)[number - 1];
        result.groups[group_names_[i]] = value;
    }
    return result;
}

// Tries the special schemes against the compiled pattern, so "http{s}?" and "*" both qualify. It
// is meaningful only on a protocol component.
bool Component::matches_special_scheme() const {
    for (const char* scheme : {"ftp", "file", "http", "https", "ws", "wss"}) {
        if (test(scheme)) return true;
    }
    return false;
}

}  // namespace urlkit::pattern
