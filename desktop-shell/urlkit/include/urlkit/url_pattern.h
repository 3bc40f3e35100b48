// URL Pattern after the WHATWG URL Pattern Standard.
//
//   auto p = urlkit::UrlPattern::from_string("https://*.example.com/*");
//   p->test("https://a.example.com/x");   // true
//
// Regular expression groups use ECMAScript syntax (the "v" flag); they run on
// PCRE2. Matching is thread-safe; a pattern may be copied cheaply (the
// compiled expressions are shared).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "urlkit/url.h"

namespace urlkit {

// The standard's URLPatternInit: every component optional. For a pattern a
// missing component means "*" (or is taken from base_url).
struct UrlPatternInit {
    std::optional<std::string> protocol{};
    std::optional<std::string> username{};
    std::optional<std::string> password{};
    std::optional<std::string> hostname{};
    std::optional<std::string> port{};
    std::optional<std::string> pathname{};
    std::optional<std::string> search{};
    std::optional<std::string> hash{};
    std::optional<std::string> base_url{};
};

struct UrlPatternOptions {
    bool ignore_case = false;
};

// One component of a match: the canonical input and each group's text
// (nullopt for an optional group that matched nothing).
struct UrlPatternComponentResult {
    std::string input;
    std::map<std::string, std::optional<std::string>> groups;
};

struct UrlPatternResult {
    UrlPatternComponentResult protocol, username, password, hostname, port, pathname, search, hash;
};

class UrlPattern {
public:
    ~UrlPattern();
    UrlPattern(const UrlPattern&);
    UrlPattern& operator=(const UrlPattern&);
    UrlPattern(UrlPattern&&) noexcept;
    UrlPattern& operator=(UrlPattern&&) noexcept;

    // Construction; nullopt where the standard throws (`error` gets a reason).
    static std::optional<UrlPattern> from_string(std::string_view input,
                                                 std::optional<std::string_view> base_url = std::nullopt,
                                                 UrlPatternOptions options = {}, std::string* error = nullptr);
    static std::optional<UrlPattern> from_init(const UrlPatternInit& init, UrlPatternOptions options = {},
                                               std::string* error = nullptr);

    // test() and exec() against an address text (with an optional base), a
    // parsed URL or components. An input that does not parse or canonicalise
    // matches nothing.
    bool test(std::string_view input, std::optional<std::string_view> base_url = std::nullopt) const;
    bool test(const Url& url) const;
    bool test(const UrlPatternInit& input) const;
    std::optional<UrlPatternResult> exec(std::string_view input,
                                         std::optional<std::string_view> base_url = std::nullopt) const;
    std::optional<UrlPatternResult> exec(const Url& url) const;
    std::optional<UrlPatternResult> exec(const UrlPatternInit& input) const;

    // The component pattern strings (the standard's getters).
    const std::string& protocol() const;
    const std::string& username() const;
    const std::string& password() const;
    const std::string& hostname() const;
    const std::string& port() const;
    const std::string& pathname() const;
    const std::string& search() const;
    const std::string& hash() const;
    bool has_regexp_groups() const;

    struct Impl;

private:
    explicit UrlPattern(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace urlkit
