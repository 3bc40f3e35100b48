/*
 * Compiles an origin rule into a URL pattern, requiring a scheme and widening an absent or empty
 * pathname, search or hash to "*".
 */
#include "urlkit/origin_pattern.h"

#include "url_pattern_constructor_string.h"
#include "url_pattern_text.h"

namespace urlkit {

std::optional<UrlPattern> compile_origin_pattern(std::string_view text, std::string* error) {
    UrlPatternInit init;
    try {
        init = pattern::parse_constructor_string(text);
    } catch (const pattern::PatternError& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
    if (!init.protocol) {
        if (error) *error = "an origin pattern must name its scheme";
        return std::nullopt;
    }
    if (!init.pathname || init.pathname->empty() || *init.pathname == "/") init.pathname = "*";
    if (!init.search || init.search->empty()) init.search = "*";
    if (!init.hash || init.hash->empty()) init.hash = "*";
    return UrlPattern::from_init(init, {}, error);
}

}  // namespace urlkit
