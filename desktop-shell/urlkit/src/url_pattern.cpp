// UrlPattern: construction from a string or components, and matching.
#include "urlkit/url_pattern.h"

#include <array>

#include "url_pattern_canonicalise.h"
#include "url_pattern_component.h"
#include "url_pattern_constructor_string.h"
#include "url_pattern_init.h"
#include "url_pattern_text.h"

namespace urlkit {

using pattern::Component;
using pattern::PatternError;
using pattern::PatternOptions;

// Holds the eight components by value, so the copy constructor and copy assignment below can clone
// a pattern by copying one Impl.
struct UrlPattern::Impl {
    Component protocol, username, password, hostname, port, pathname, search, hash;

    // The order here is also that of Inputs and of the `out` table in exec_inputs(). The index
    // alone links a component to its text and its result, so reorder them all together. The
    // pointers lead into this Impl and must not outlive it.
    std::array<const Component*, 8> components() const {
        return {&protocol, &username, &password, &hostname, &port, &pathname, &search, &hash};
    }
};

namespace {

using Inputs = std::array<std::string, 8>;

// Looks at the first two characters only: "[::1]" and "{[::1]}" count as IPv6, as does a "["
// behind a backslash, but a lone "[" does not. create() picks the hostname canonicaliser by the
// answer.
bool is_ipv6_hostname_pattern(const std::string& input) {
    if (input.size() < 2) return false;
    return input[0] == '[' || ((input[0] == '{' || input[0] == '\\') && input[1] == '[');
}

// Compiles a pattern from its texts. A PatternError from process_init() or from a compile passes
// through to construct(), and the half-built Impl is freed on the way.
std::unique_ptr<UrlPattern::Impl> create(const UrlPatternInit& init, UrlPatternOptions options) {
    UrlPatternInit processed = pattern::process_init(init, pattern::InitType::Pattern);
    for (auto* field : {&processed.protocol, &processed.username, &processed.password, &processed.hostname,
                        &processed.port, &processed.pathname, &processed.search, &processed.hash}) {
        // An unset field becomes the wildcard, while a set but empty one stays empty and so
        // matches only empty text. After this loop all eight optionals hold a value, which the
        // dereferences below need.
        if (!*field) *field = "*";
    }
    // A default port is written as the empty port: "https" with "443" becomes "". The comparison
    // is on literal text, so a protocol pattern such as "http{s}?" is not a special scheme and
    // keeps its "443".
    if (const auto port = default_port(*processed.protocol);
        port && pattern::is_special_scheme(*processed.protocol) && *processed.port == std::to_string(*port)) {
        processed.port = "";
    }
    auto impl = std::make_unique<UrlPattern::Impl>();
    const PatternOptions plain;
    impl->protocol = Component::compile(*processed.protocol, pattern::canonicalise_protocol, plain);
    impl->username = Component::compile(*processed.username, pattern::canonicalise_username, plain);
    impl->password = Component::compile(*processed.password, pattern::canonicalise_password, plain);
    // Hostnames leave ignore_case false whatever the caller asked for; only pathname, search and
    // hash take that option.
    const PatternOptions host_options{U".", U"", false};
    impl->hostname =
        Component::compile(*processed.hostname,
                           is_ipv6_hostname_pattern(*processed.hostname) ? pattern::canonicalise_ipv6_hostname
                                                                         : pattern::canonicalise_hostname,
                           host_options);
    // canonicalise_port() has a second parameter with a default, which a function pointer would
    // not carry, hence the lambda. No protocol is passed, so "443" in the pattern is not shortened
    // to empty here.
    impl->port = Component::compile(
        *processed.port, [](const std::string& v) { return pattern::canonicalise_port(v); }, plain);
    const PatternOptions cased{U"", U"", options.ignore_case};
    // The protocol has to be compiled before this point, because the test runs the compiled
    // component and not its text. So "*" and "http{s}?" both take the "/" options, while "data"
    // gets the opaque path.
    if (impl->protocol.matches_special_scheme()) {
        impl->pathname = Component::compile(*processed.pathname, pattern::canonicalise_pathname,
                                            PatternOptions{U"/", U"/", options.ignore_case});
    } else {
        impl->pathname = Component::compile(*processed.pathname, pattern::canonicalise_opaque_pathname, cased);
    }
    impl->search = Component::compile(*processed.search, pattern::canonicalise_search, cased);
    impl->hash = Component::compile(*processed.hash, pattern::canonicalise_hash, cased);
    return impl;
}

// An absent query or fragment becomes empty text, so the components cannot tell it from one that
// is present but empty.
Inputs inputs_of(const Url& url) {
    return {url.scheme(), url.username(), url.password(),           url.hostname(),
            url.port(),   url.pathname(), url.query().value_or(""), url.fragment().value_or("")};
}

// Components that cannot be canonicalised give nullopt, which test() and exec() report as no
// match. Unlike create(), this fills no gaps: process_init() must have set all eight fields for
// InitType::Url before they are dereferenced.
std::optional<Inputs> inputs_of(const UrlPatternInit& init) {
    try {
        const UrlPatternInit r = pattern::process_init(init, pattern::InitType::Url);
        return Inputs{*r.protocol, *r.username, *r.password, *r.hostname,
                      *r.port,     *r.pathname, *r.search,   *r.hash};
    } catch (const PatternError&) {
        return std::nullopt;
    }
}

std::optional<Url> parse_input(std::string_view input, std::optional<std::string_view> base_url) {
    if (!base_url) return Url::parse(input);
    // A base that does not parse fails the whole input, even when the input is an absolute URL.
    const auto base = Url::parse(*base_url);
    if (!base) return std::nullopt;
    return Url::parse(input, &*base);
}

bool test_inputs(const UrlPattern::Impl& impl, const Inputs& inputs) {
    const auto components = impl.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (!components[i]->test(inputs[i])) return false;
    }
    return true;
}

// The groups are stored in a local result through `out`, so a mismatch at the port, for example,
// discards the protocol and hostname groups already written.
std::optional<UrlPatternResult> exec_inputs(const UrlPattern::Impl& impl, const Inputs& inputs) {
    UrlPatternResult result;
    std::array<UrlPatternComponentResult*, 8> out = {&result.protocol, &result.username, &result.password,
                                                     &result.hostname, &result.port,     &result.pathname,
                                                     &result.search,   &result.hash};
    const auto components = impl.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto component = components[i]->exec(inputs[i]);
        if (!component) return std::nullopt;
        *out[i] = std::move(*component);
    }
    return result;
}

// Runs a factory body and turns its PatternError into nullopt plus a message. `error` may be null
// and is written only on failure, so after a success it keeps its old text. Other exception types
// pass through.
template <typename Build>
std::optional<UrlPattern> construct(Build build, std::string* error) {
    try {
        return build();
    } catch (const PatternError& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace

UrlPattern::UrlPattern(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
UrlPattern::~UrlPattern() = default;
// Dereferences other.impl_, so the source must not be a moved-from pattern.
UrlPattern::UrlPattern(const UrlPattern& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}
UrlPattern& UrlPattern::operator=(const UrlPattern& other) {
    // The new Impl is complete before the old one is released, so if copying throws, this pattern
    // is unchanged.
    if (this != &other) impl_ = std::make_unique<Impl>(*other.impl_);
    return *this;
}
// Moving leaves the source with a null impl_. After that it can only be destroyed or assigned to,
// since the matching and accessor methods dereference impl_.
UrlPattern::UrlPattern(UrlPattern&&) noexcept = default;
UrlPattern& UrlPattern::operator=(UrlPattern&&) noexcept = default;

std::optional<UrlPattern> UrlPattern::from_string(std::string_view input, std::optional<std::string_view> base_url,
                                                  UrlPatternOptions options, std::string* error) {
    return construct(
        [&] {
            UrlPatternInit init = pattern::parse_constructor_string(input);
            // "/foo" parses to a pathname alone, with no protocol, and is refused here unless a
            // base URL is given. construct() catches the throw and hands the text to the caller.
            if (!base_url && !init.protocol) throw PatternError("a relative pattern needs a base URL");
            if (base_url) init.base_url = std::string(*base_url);
            return UrlPattern(create(init, options));
        },
        error);
}

std::optional<UrlPattern> UrlPattern::from_init(const UrlPatternInit& init, UrlPatternOptions options,
                                                std::string* error) {
    return construct([&] { return UrlPattern(create(init, options)); }, error);
}

bool UrlPattern::test(std::string_view input, std::optional<std::string_view> base_url) const {
    // Input that does not parse as a URL is reported as no match; there is no separate error.
    const auto url = parse_input(input, base_url);
    return url && test(*url);
}

// Component by component, so that the first mismatch ends the check before
// the later component texts are made.
bool UrlPattern::test(const Url& url) const {
    // Must accept the same URLs as exec(const Url&), though it checks in another order: all
    // components have to match, so order affects only the cost. Absent query and fragment are
    // tested as empty text, as in inputs_of().
    const Impl& p = *impl_;
    return p.protocol.test(url.scheme()) && p.hostname.test(url.hostname()) && p.port.test(url.port()) &&
           p.username.test(url.username()) && p.password.test(url.password()) && p.pathname.test(url.pathname()) &&
           p.search.test(url.query() ? *url.query() : std::string_view()) &&
           p.hash.test(url.fragment() ? *url.fragment() : std::string_view());
}

bool UrlPattern::test(const UrlPatternInit& input) const {
    const auto inputs = inputs_of(input);
    return inputs && test_inputs(*impl_, *inputs);
}

std::optional<UrlPatternResult> UrlPattern::exec(std::string_view input,
                                                 std::optional<std::string_view> base_url) const {
    const auto url = parse_input(input, base_url);
    if (!url) return std::nullopt;
    return exec(*url);
}

std::optional<UrlPatternResult> UrlPattern::exec(const Url& url) const {
    return exec_inputs(*impl_, inputs_of(url));
}

std::optional<UrlPatternResult> UrlPattern::exec(const UrlPatternInit& input) const {
    const auto inputs = inputs_of(input);
    if (!inputs) return std::nullopt;
    return exec_inputs(*impl_, *inputs);
}

// Returns the text generated from the parsed parts, which may differ from what the caller wrote.
// The reference, like those of the accessors below, is valid until this pattern is destroyed or
// assigned to.
const std::string& UrlPattern::protocol() const {
    return impl_->protocol.pattern_string();
}
const std::string& UrlPattern::username() const {
    return impl_->username.pattern_string();
}
const std::string& UrlPattern::password() const {
    return impl_->password.pattern_string();
}
const std::string& UrlPattern::hostname() const {
    return impl_->hostname.pattern_string();
}
const std::string& UrlPattern::port() const {
    return impl_->port.pattern_string();
}
const std::string& UrlPattern::pathname() const {
    return impl_->pathname.pattern_string();
}
const std::string& UrlPattern::search() const {
    return impl_->search.pattern_string();
}
const std::string& UrlPattern::hash() const {
    return impl_->hash.pattern_string();
}

// Reports whether a component contains a regular expression part; a "*" wildcard is a different
// part type and does not count.
bool UrlPattern::has_regexp_groups() const {
    const auto components = impl_->components();
    for (const Component* component : components) {
        if (component->has_regexp_groups()) return true;
    }
    return false;
}

}  // namespace urlkit
