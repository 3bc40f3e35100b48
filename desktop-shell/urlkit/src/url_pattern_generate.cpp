// Regular expression and pattern string generation from a parts list.
#include "url_pattern_parser.h"
#include "url_pattern_text.h"

namespace urlkit::pattern {
namespace {

// The three modifiers are spelled alike in a regular expression and in a pattern string, so both
// generators use this. None gives an empty string that callers append without a test.
std::u32string modifier_string(PartModifier modifier) {
    switch (modifier) {
        case PartModifier::ZeroOrMore:
            return U"*";
        case PartModifier::Optional:
            return U"?";
        case PartModifier::OneOrMore:
            return U"+";
        case PartModifier::None:
            break;
    }
    return U"";
}

// True when the group runs at most once, so a plain capture holds its whole text. A quantified
// capture would keep only the last round, which is why generate_regexp puts the other modifiers
// inside the capture.
bool is_single_or_optional(PartModifier modifier) {
    return modifier == PartModifier::None || modifier == PartModifier::Optional;
}

// The regexp of a group part: its own, or the wildcard it stands for.
std::u32string part_regexp(const Part& part, const PatternOptions& options) {
    // The parser clears the value of both wildcard types, so their regexp is rebuilt here and
    // needs the same delimiter the parts were parsed with.
    if (part.type == PartType::SegmentWildcard) return segment_wildcard_regexp(options);
    if (part.type == PartType::FullWildcard) return kFullWildcardRegexp;
    return part.value;
}

// Whether a pattern string must put braces around a group part so that it
// reads back as the same part.
bool needs_grouping(const std::vector<Part>& parts, std::size_t index, const PatternOptions& options,
                    bool custom_name) {
    const Part& part = parts[index];
    const Part* previous = index > 0 ? &parts[index - 1] : nullptr;
    const Part* next = index + 1 < parts.size() ? &parts[index + 1] : nullptr;
    bool grouping = !part.suffix.empty() || (!part.prefix.empty() && part.prefix != options.prefix);
    // Group "id" followed by fixed text "x" would print as ":idx" and read back as a group named
    // "idx", so it becomes "{:id}x". A modifier already separates the two.
    if (!grouping && custom_name && part.type == PartType::SegmentWildcard &&
        part.modifier == PartModifier::None && next && next->prefix.empty() && next->suffix.empty()) {
        if (next->type == PartType::FixedText) {
            grouping = !next->value.empty() && is_name_code_point(next->value.front(), false);
        } else {
            // A name starting with a digit marks an unnamed group. It can print as "(...)", which
            // would be taken as the regexp of the name before it: "{:id}(a)" is two groups,
            // ":id(a)" is one.
            grouping = !next->name.empty() && is_ascii_digit(next->name.front());
        }
    }
    // With prefix "/", fixed text "/" and a group without a prefix would print as "/:id", where
    // the parser gives the slash to the group. Braces keep them apart: "/{:id}".
    if (!grouping && part.prefix.empty() && previous && previous->type == PartType::FixedText &&
        !previous->value.empty() && !options.prefix.empty() && previous->value.back() == options.prefix.front()) {
        grouping = true;
    }
    return grouping;
}

}  // namespace

// Builds one anchored expression, part by part. The names and group offsets grow together, so the
// same index in both describes the same group. With "/" as delimiter and prefix, "/:id" gives
// "^(?:\/([^\/]+?))$", name "id" and offset 6.
GeneratedRegexp generate_regexp(const std::vector<Part>& parts, const PatternOptions& options) {
    GeneratedRegexp result;
    std::u32string& out = result.source;
    out = U"^";
    for (const Part& part : parts) {
        if (part.type == PartType::FixedText) {
            if (part.modifier == PartModifier::None) {
                out += escape_regexp_string(part.value);
            } else {
                out += U"(?:" + escape_regexp_string(part.value) + U")" + modifier_string(part.modifier);
            }
            continue;
        }
        result.names.push_back(part.name);
        const std::u32string regexp = part_regexp(part, options);
        const std::u32string modifier = modifier_string(part.modifier);
        if (part.prefix.empty() && part.suffix.empty()) {
            result.group_offsets.push_back(out.size());
            if (is_single_or_optional(part.modifier)) {
                out += U"(" + regexp + U")" + modifier;
            } else {
                out += U"((?:" + regexp + U")" + modifier + U")";
            }
            continue;
        }
        const std::u32string prefix = escape_regexp_string(part.prefix);
        const std::u32string suffix = escape_regexp_string(part.suffix);
        if (is_single_or_optional(part.modifier)) {
            out += U"(?:" + prefix;
            result.group_offsets.push_back(out.size());
            out += U"(" + regexp + U")" + suffix + U")" + modifier;
            continue;
        }
        out += U"(?:" + prefix;
        result.group_offsets.push_back(out.size());
        // For "/:id*" this builds "(?:\/((?:[^\/]+?)(?:\/(?:[^\/]+?))*))". Separators between
        // rounds fall inside the capture, the outermost prefix and suffix outside it, so "/a/b"
        // captures "a/b".
        out += U"((?:" + regexp + U")(?:" + suffix + prefix + U"(?:" + regexp + U"))*)" + suffix + U")";
        // The expression so far demands one round; the outer "?" also admits none, prefix and
        // suffix included.
        if (part.modifier == PartModifier::ZeroOrMore) out += U"?";
    }
    out += U"$";
    return result;
}

std::u32string generate_pattern_string(const std::vector<Part>& parts, const PatternOptions& options) {
    std::u32string out;
    for (std::size_t index = 0; index < parts.size(); ++index) {
        const Part& part = parts[index];
        const Part* previous = index > 0 ? &parts[index - 1] : nullptr;
        if (part.type == PartType::FixedText) {
            if (part.modifier == PartModifier::None) {
                out += escape_pattern_string(part.value);
            } else {
                out += U"{" + escape_pattern_string(part.value) + U"}" + modifier_string(part.modifier);
            }
            continue;
        }
        const bool custom_name = !part.name.empty() && !is_ascii_digit(part.name.front());
        const bool grouping = needs_grouping(parts, index, options, custom_name);
        if (grouping) out += U"{";
        out += escape_pattern_string(part.prefix);
        if (custom_name) out += U":" + part.name;
        if (part.type == PartType::Regexp) {
            out += U"(" + part.value + U")";
        } else if (part.type == PartType::SegmentWildcard && !custom_name) {
            out += U"(" + segment_wildcard_regexp(options) + U")";
        } else if (part.type == PartType::FullWildcard) {
            // Directly after an unmodified group a bare "*" would read as that group's modifier,
            // and after a custom name as the modifier of the name, so "(.*)" is written in those
            // places.
            const bool plain_asterisk =
                !custom_name && (!previous || previous->type == PartType::FixedText ||
                                 previous->modifier != PartModifier::None || grouping || !part.prefix.empty());
            out += plain_asterisk ? std::u32string(U"*") : U"(" + std::u32string(kFullWildcardRegexp) + U")";
        }
        // A suffix that could continue the name is cut off with a backslash: name "id" and suffix
        // "x" print as "{:id\x}".
        if (part.type == PartType::SegmentWildcard && custom_name && !part.suffix.empty() &&
            is_name_code_point(part.suffix.front(), false)) {
            out += U"\\";
        }
        out += escape_pattern_string(part.suffix);
        if (grouping) out += U"}";
        out += modifier_string(part.modifier);
    }
    return out;
}

}  // namespace urlkit::pattern
