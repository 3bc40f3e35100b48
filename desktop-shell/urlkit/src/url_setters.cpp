// The URL API's setters: each runs the basic URL parser on this URL from the
// state that the component starts in; a value that does not parse leaves the
// component as it was.
#include "urlkit/url.h"

#include "url_percent.h"

namespace urlkit {

void Url::set_href(std::string_view value) {
    // Parses into a separate object first, so a failure leaves the whole URL untouched.
    if (std::optional<Url> parsed = parse(value)) *this = std::move(*parsed);
}

void Url::set_protocol(std::string_view value) {
    std::string input(value);
    // The scheme states look for a ":" as the end of the scheme, so a bare "https" needs one.
    input += ':';
    basic_parse(input, nullptr, *this, ParserState::SchemeStart);
}

void Url::set_username(std::string_view value) {
    if (cannot_have_credentials_or_port()) return;
    // Bypasses the parser: the value replaces the old one, with delimiters encoded, so "a:b" is
    // stored as "a%3Ab".
    username_ = percent_encode(value, EncodeSet::Userinfo);
}

void Url::set_password(std::string_view value) {
    if (cannot_have_credentials_or_port()) return;
    password_ = percent_encode(value, EncodeSet::Userinfo);
}

void Url::set_host(std::string_view value) {
    if (opaque_path_) return;
    basic_parse(value, nullptr, *this, ParserState::Host);
}

void Url::set_hostname(std::string_view value) {
    if (opaque_path_) return;
    basic_parse(value, nullptr, *this, ParserState::Hostname);
}

void Url::set_port(std::string_view value) {
    if (cannot_have_credentials_or_port()) return;
    // An empty value means "no explicit port" and is handled before the parser sees it.
    if (value.empty()) {
        port_.reset();
        return;
    }
    basic_parse(value, nullptr, *this, ParserState::Port);
}

void Url::set_pathname(std::string_view value) {
    if (opaque_path_) return;
    // Dropped before parsing, so that the new path replaces the old one and is not added to it.
    path_.clear();
    basic_parse(value, nullptr, *this, ParserState::PathStart);
}

void Url::set_search(std::string_view value) {
    // Empty removes the query altogether, whereas "?" alone leaves one that is present but empty.
    if (value.empty()) {
        query_.reset();
        return;
    }
    if (value.front() == '?') value.remove_prefix(1);
    query_.emplace();
    basic_parse(value, nullptr, *this, ParserState::Query);
}

void Url::set_hash(std::string_view value) {
    // As with the query, an empty value removes the fragment and "#" alone keeps an empty one.
    if (value.empty()) {
        fragment_.reset();
        return;
    }
    if (value.front() == '#') value.remove_prefix(1);
    fragment_.emplace();
    basic_parse(value, nullptr, *this, ParserState::Fragment);
}

}  // namespace urlkit
