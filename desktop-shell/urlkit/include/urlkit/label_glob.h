// Shell-style globs over window labels: "*" matches any run of characters
// (also an empty one), "?" one character, "[...]" a class; matching is
// case-sensitive and covers the whole label.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace urlkit {

class LabelGlob {
public:
    // nullopt for an invalid pattern (an unclosed "[", say).
    static std::optional<LabelGlob> parse(std::string_view pattern);

    bool matches(std::string_view label) const;
    const std::string& source() const { return source_; }

    struct Token;  // defined in the implementation file

private:
    std::string source_;
    std::vector<std::string> tokens_;  // implementation's compiled form
};

}  // namespace urlkit
