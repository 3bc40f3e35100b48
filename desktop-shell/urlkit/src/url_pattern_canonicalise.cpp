/*
 * Rewrites component text by running it through the URL parser, one parser state at a time, on a
 * throwaway URL and reading the component back. Where a parse fails, PatternError is thrown, which
 * callers turn into an invalid pattern or a failed match. Empty text is returned as it is. The
 * functions keep no state between calls, and the scheme of the throwaway URL decides which parser
 * rules apply.
 */
#include "url_pattern_canonicalise.h"

#include "url_pattern_text.h"
#include "urlkit/url.h"

namespace urlkit::pattern {
namespace {

// A special URL to run single parser states on.
Url dummy_url(const std::string& scheme = "https") {
    // A scheme that does not parse falls back to "x", which has no default port and no special
    // rules.
    if (auto url = Url::parse(scheme + "://dummy.invalid/")) return *url;
    return *Url::parse("x://dummy.invalid/");
}

[[noreturn]] void invalid(const char* component) {
    throw PatternError(std::string("invalid ") + component);
}

}  // namespace

// Compares exact lower-case names, so "HTTPS" is not special until canonicalise_protocol() has
// made it "https".
bool is_special_scheme(const std::string& scheme) {
    return scheme == "ftp" || scheme == "file" || scheme == "http" || scheme == "https" || scheme == "ws" ||
           scheme == "wss";
}

std::string canonicalise_protocol(const std::string& value) {
    if (value.empty()) return value;
    const auto url = Url::parse(value + "://dummy.invalid/");
    if (!url) invalid("protocol");
    return url->scheme();
}

std::string canonicalise_username(const std::string& value) {
    return value.empty() ? value : percent_encode(value, EncodeSet::Userinfo);
}

std::string canonicalise_password(const std::string& value) {
    return value.empty() ? value : percent_encode(value, EncodeSet::Userinfo);
}

std::string canonicalise_hostname(const std::string& value) {
    if (value.empty()) return value;
    Url url = dummy_url();
    if (!Url::basic_parse(value, nullptr, url, ParserState::Hostname)) invalid("hostname");
    return url.hostname();
}

std::string canonicalise_ipv6_hostname(const std::string& value) {
    std::string result;
    for (char c : value) {
        // Checks characters only, not whether the address is well formed, because fixed text in a
        // pattern may be just a piece of one, such as "[2001:DB8:", which becomes "[2001:db8:".
        if (!is_ascii_hex_digit(static_cast<unsigned char>(c)) && c != '[' && c != ']' && c != ':') {
            invalid("IPv6 hostname");
        }
        result.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
    }
    return result;
}

std::string canonicalise_port(const std::string& value, const std::string& protocol) {
    if (value.empty()) return value;
    // With protocol "https", "443" comes back empty; without a protocol the scheme is "x" and
    // "443" stays.
    Url url = dummy_url(protocol.empty() ? "x" : protocol);
    if (!Url::basic_parse(value, nullptr, url, ParserState::Port)) invalid("port");
    return url.port();
}

std::string canonicalise_pathname(const std::string& value) {
    if (value.empty()) return value;
    // Without a leading "/" the text is a relative segment: parse it behind "/-"
    // so that it stays one, then take that back off.
    const bool leading_slash = value.front() == '/';
    Url url = dummy_url();
    // Example: ".." is parsed as "/-..", which is not a dot segment, and substr(2) gives ".."
    // back. Behind a bare "/" the parser would resolve it away.
    url.set_pathname(leading_slash ? value : "/-" + value);
    std::string result = url.pathname();
    return leading_slash ? result : result.substr(2);
}

std::string canonicalise_opaque_pathname(const std::string& value) {
    if (value.empty()) return value;
    // "x:" has an opaque path, so the text is not split at "/" or resolved.
    Url url = *Url::parse("x:");
    if (!Url::basic_parse(value, nullptr, url, ParserState::OpaquePath)) invalid("pathname");
    return url.pathname();
}

std::string canonicalise_search(const std::string& value) {
    if (value.empty()) return value;
    // The trailing "?" gives the URL an empty query for the parser state to fill; the "#" in
    // canonicalise_hash() does the same for the fragment.
    Url url = *Url::parse("x:?");
    if (!Url::basic_parse(value, nullptr, url, ParserState::Query)) invalid("search");
    return url.query().value_or("");
}

std::string canonicalise_hash(const std::string& value) {
    if (value.empty()) return value;
    Url url = *Url::parse("x:#");
    if (!Url::basic_parse(value, nullptr, url, ParserState::Fragment)) invalid("hash");
    return url.fragment().value_or("");
}

}  // namespace urlkit::pattern
