/*
 * Turns a set of optional URL components into one that is ready to be used as patterns or as an
 * input. Gaps are filled from the base URL first and the components the caller gave are written
 * over them, so an explicit component wins. Pattern components keep their text, apart from a
 * stripped ":", "?" or "#" and a pathname resolved against the base, while Url components are
 * canonicalised. The protocol is settled before port and pathname, because their canonical form
 * depends on it.
 */
#include "url_pattern_init.h"

#include "url_pattern_canonicalise.h"
#include "url_pattern_parser.h"
#include "url_pattern_text.h"
#include "urlkit/url.h"

namespace urlkit::pattern {
namespace {

// A component taken from the base URL: escaped when it becomes a pattern.
std::string from_base(const std::string& value, InitType type) {
    return type == InitType::Pattern ? escape_pattern_text(value) : value;
}

// A pattern may have its leading slash behind an escape or a brace, so "\/a" and "{/a}" count as
// absolute too. For an input only a real leading slash does.
bool is_absolute_pathname(const std::string& input, InitType type) {
    if (input.empty()) return false;
    if (input[0] == '/') return true;
    if (type == InitType::Url || input.size() < 2) return false;
    return (input[0] == '\\' || input[0] == '{') && input[1] == '/';
}

std::string strip_leading(const std::string& value, char c) {
    return !value.empty() && value.front() == c ? value.substr(1) : value;
}

// A component is inherited only while no more significant one is given: with just a pathname set,
// protocol, hostname and port come from the base, but search and hash do not. Username and
// password never come from the base for a pattern.
void inherit_from_base(const UrlPatternInit& init, InitType type, const Url& base, UrlPatternInit& result) {
    const bool protocol = init.protocol.has_value(), hostname = init.hostname.has_value(),
               port = init.port.has_value(), username = init.username.has_value(),
               pathname = init.pathname.has_value(), search = init.search.has_value();
    if (!protocol) result.protocol = from_base(base.scheme(), type);
    if (type != InitType::Pattern && !protocol && !hostname && !port && !username) {
        result.username = from_base(base.username(), type);
    }
    if (type != InitType::Pattern && !protocol && !hostname && !port && !username && !init.password) {
        result.password = from_base(base.password(), type);
    }
    if (!protocol && !hostname) result.hostname = from_base(base.hostname(), type);
    if (!protocol && !hostname && !port) result.port = from_base(base.port(), type);
    if (!protocol && !hostname && !port && !pathname) result.pathname = from_base(base.pathname(), type);
    if (!protocol && !hostname && !port && !pathname && !search) {
        result.search = from_base(base.query().value_or(""), type);
    }
    if (!protocol && !hostname && !port && !pathname && !search && !init.hash) {
        result.hash = from_base(base.fragment().value_or(""), type);
    }
}

// Replaces the last segment of the base path: "c" against "/a/b" gives "/a/c". Without a base, or
// with an opaque base path, the pathname is returned as it is.
std::string resolve_pathname(const std::string& pathname, const Url* base, InitType type) {
    if (!base || base->has_opaque_path() || is_absolute_pathname(pathname, type)) return pathname;
    const std::string base_path = from_base(base->pathname(), type);
    const auto slash = base_path.rfind('/');
    if (slash == std::string::npos) return pathname;
    return base_path.substr(0, slash + 1) + pathname;
}

}  // namespace

std::string escape_pattern_text(const std::string& text) {
    return to_utf8(escape_pattern_string(to_code_points(text)));
}

UrlPatternInit process_init(const UrlPatternInit& init, InitType type) {
    UrlPatternInit result;
    if (type == InitType::Url) {
        // An input gets a value for every component. In a pattern a component that nobody supplied
        // stays nullopt, which differs from an empty one.
        result.protocol = result.username = result.password = result.hostname = result.port = result.pathname =
            result.search = result.hash = std::string();
    }
    std::optional<Url> base;
    if (init.base_url) {
        base = Url::parse(*init.base_url);
        if (!base) throw PatternError("invalid base URL");
        inherit_from_base(init, type, *base, result);
    }
    const bool pattern = type == InitType::Pattern;
    if (init.protocol) {
        std::string value = *init.protocol;
        if (!value.empty() && value.back() == ':') value.pop_back();
        result.protocol = pattern ? value : canonicalise_protocol(value);
    }
    if (init.username) result.username = pattern ? *init.username : canonicalise_username(*init.username);
    if (init.password) result.password = pattern ? *init.password : canonicalise_password(*init.password);
    if (init.hostname) result.hostname = pattern ? *init.hostname : canonicalise_hostname(*init.hostname);
    // Read from the result and not from init, so that a protocol inherited from the base counts as
    // well.
    const std::string protocol = result.protocol.value_or("");
    if (init.port) result.port = pattern ? *init.port : canonicalise_port(*init.port, protocol);
    if (init.pathname) {
        const std::string value = resolve_pathname(*init.pathname, base ? &*base : nullptr, type);
        if (pattern)
            result.pathname = value;
        else if (protocol.empty() || is_special_scheme(protocol))
            result.pathname = canonicalise_pathname(value);
        else
            result.pathname = canonicalise_opaque_pathname(value);
    }
    if (init.search) {
        const std::string value = strip_leading(*init.search, '?');
        result.search = pattern ? value : canonicalise_search(value);
    }
    if (init.hash) {
        const std::string value = strip_leading(*init.hash, '#');
        result.hash = pattern ? value : canonicalise_hash(value);
    }
    return result;
}

}  // namespace urlkit::pattern
