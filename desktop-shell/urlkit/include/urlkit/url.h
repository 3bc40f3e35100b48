// A URL parser after the WHATWG URL Standard.
//
//   auto url = urlkit::Url::parse("https://Example.COM:443/a/../b?q#f");
//   url->href();      // "https://example.com/b?q#f"
//   url->hostname();  // "example.com"
//
// The getters return what the standard's URL API returns (protocol with its
// ":", search with its "?", hash with its "#", empty texts where absent).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace urlkit {

enum class HostKind { None, Domain, IPv4, IPv6, Opaque, Empty };

// States of the basic URL parser; a state override runs the parser on an
// existing URL from that state (the URL API's setters and URL Pattern's
// canonicalisation use them).
enum class ParserState {
    SchemeStart, Scheme, NoScheme, SpecialRelativeOrAuthority, PathOrAuthority, Relative,
    RelativeSlash, SpecialAuthoritySlashes, SpecialAuthorityIgnoreSlashes, Authority, Host,
    Hostname, Port, File, FileSlash, FileHost, PathStart, Path, OpaquePath, Query, Fragment,
};

class Url {
public:
    // Parses input against an optional base; nullopt is the standard's failure.
    static std::optional<Url> parse(std::string_view input, const Url* base = nullptr);
    static std::optional<Url> parse(std::string_view input, std::string_view base);

    // Runs the basic URL parser on `url` (the standard's algorithm with all
    // its inputs). Returns false on failure; with a state override `url` may
    // then be left partly changed, as the standard describes. Without a state
    // override this is a fresh parse (leading and trailing C0 controls and
    // spaces are trimmed) whose result replaces `url` only on success.
    static bool basic_parse(std::string_view input, const Url* base, Url& url,
                            std::optional<ParserState> state_override = std::nullopt);

    // URL API getters.
    std::string href() const;      // the serialisation
    std::string origin() const;    // "null" for an opaque origin
    std::string protocol() const;  // scheme + ":"
    const std::string& scheme() const { return scheme_; }
    const std::string& username() const { return username_; }
    const std::string& password() const { return password_; }
    std::string host() const;      // hostname plus ":" port when there is a port
    std::string hostname() const;  // the serialised host, "" when there is none
    std::string port() const;      // decimal, "" when there is none
    std::string pathname() const;
    std::string search() const;    // "" or "?" + query (also "" for an empty query)
    std::string hash() const;      // "" or "#" + fragment

    // URL API setters (the standard's setter algorithms; failures are ignored
    // as the standard says).
    void set_href(std::string_view value);  // leaves the URL unchanged on failure
    void set_protocol(std::string_view value);
    void set_username(std::string_view value);
    void set_password(std::string_view value);
    void set_host(std::string_view value);
    void set_hostname(std::string_view value);
    void set_port(std::string_view value);
    void set_pathname(std::string_view value);
    void set_search(std::string_view value);
    void set_hash(std::string_view value);

    // Record fields.
    bool is_special() const { return special_; }
    bool has_host() const { return host_kind_ != HostKind::None; }
    HostKind host_kind() const { return host_kind_; }
    std::optional<std::uint16_t> port_number() const { return port_; }
    bool has_opaque_path() const { return opaque_path_; }
    const std::optional<std::string>& query() const { return query_; }
    const std::optional<std::string>& fragment() const { return fragment_; }

    friend bool operator==(const Url& a, const Url& b) { return a.href() == b.href(); }

private:
    friend class UrlParser;

    bool includes_credentials() const { return !username_.empty() || !password_.empty(); }
    bool cannot_have_credentials_or_port() const;

    std::string scheme_;
    bool special_ = false;  // the scheme is one of the special ones
    std::string username_;
    std::string password_;
    HostKind host_kind_ = HostKind::None;
    std::string host_;  // serialised host (IPv6 with its brackets)
    std::optional<std::uint16_t> port_;
    bool opaque_path_ = false;
    // The path as it serialises: every segment preceded by "/" ("" is the
    // empty list, "/" one empty segment), or the opaque path itself.
    std::string path_;
    std::optional<std::string> query_;
    std::optional<std::string> fragment_;
};

// The standard's "domain to ASCII" (UTS #46 processing); nullopt on failure.
std::optional<std::string> domain_to_ascii(std::string_view domain, bool be_strict = false);

// The default port of a special scheme, or nullopt.
std::optional<std::uint16_t> default_port(std::string_view scheme);

// The standard's percent-encode sets, for URL Pattern and other callers.
enum class EncodeSet { C0Control, Fragment, Query, SpecialQuery, Path, Userinfo, Component };
std::string percent_encode(std::string_view input, EncodeSet set, bool space_as_plus = false);

}  // namespace urlkit
