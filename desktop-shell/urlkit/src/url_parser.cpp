// The basic URL parser: set-up, the main loop and the states up to the port.
// The file, path, query and fragment states are in url_parser_path.cpp.
#include "url_parser.h"

#include "url_host.h"
#include "url_percent.h"
#include "url_text.h"

namespace urlkit {

using detail::ascii_lower;
using detail::is_ascii_alpha;
using detail::is_ascii_alphanumeric;
using detail::is_ascii_digit;

// Walks the input with one position and one current state, filling in the caller's URL record as
// it goes. The loop calls the handler of the current state, then moves one byte on; a handler that
// wants its byte seen again by the next state steps the position back first. Text that cannot be
// judged yet, such as a scheme, credentials or a host, gathers in a shared buffer, which is
// normally cleared before the next state uses it. With a state override the walk starts at that
// state, edits the existing record and often stops once the component is done.
UrlParser::UrlParser(std::string_view input, const Url* base, Url& url, std::optional<ParserState> state_override)
    : input_(input), base_(base), url_(url), override_(state_override),
      state_(state_override.value_or(ParserState::SchemeStart)) {}

bool UrlParser::is_special_scheme(std::string_view scheme) {
    switch (scheme.size()) {
        case 2: return scheme == "ws";
        case 3: return scheme == "ftp" || scheme == "wss";
        case 4: return scheme == "http" || scheme == "file";
        case 5: return scheme == "https";
        default: return false;
    }
}

// The position runs from 0 to size() inclusive, so the state current at the end is also called
// once with kEof and can finish its work. A handler that steps back at the end puts the position
// below size(), which gives the state it switched to its own call with kEof.
bool UrlParser::run() {
    for (;;) {
        switch (dispatch()) {
            case Step::Fail: return false;
            case Step::Done: return true;
            case Step::Next: break;
        }
        if (pointer_ >= size()) return true;
        ++pointer_;
    }
}

UrlParser::Step UrlParser::dispatch() {
    switch (state_) {
        case ParserState::SchemeStart: return scheme_start();
        case ParserState::Scheme: return scheme();
        case ParserState::NoScheme: return no_scheme();
        case ParserState::SpecialRelativeOrAuthority: return special_relative_or_authority();
        case ParserState::PathOrAuthority: return path_or_authority();
        case ParserState::Relative: return relative();
        case ParserState::RelativeSlash: return relative_slash();
        case ParserState::SpecialAuthoritySlashes: return special_authority_slashes();
        case ParserState::SpecialAuthorityIgnoreSlashes: return special_authority_ignore_slashes();
        case ParserState::Authority: return authority();
        case ParserState::Host:
        case ParserState::Hostname: return host();
        case ParserState::Port: return port();
        case ParserState::File: return file();
        case ParserState::FileSlash: return file_slash();
        case ParserState::FileHost: return file_host();
        case ParserState::PathStart: return path_start();
        case ParserState::Path: return path();
        case ParserState::OpaquePath: return opaque_path();
        case ParserState::Query: return query();
        case ParserState::Fragment: return fragment();
    }
    return Step::Fail;
}

// The special flag is derived from the scheme and must change with it: is_slash() and the choice
// of states depend on it.
void UrlParser::set_scheme(std::string_view scheme) {
    url_.scheme_.assign(scheme);
    url_.special_ = is_special_scheme(scheme);
}

// Parses the buffer as a host; the URL keeps its old host on failure.
bool UrlParser::set_host_from_buffer() {
    // Parsing into locals keeps a failed parse from touching the record.
    HostKind kind = HostKind::None;
    std::string serialised;
    if (!detail::parse_host(buffer_, !special(), kind, serialised)) return false;
    url_.host_kind_ = kind;
    url_.host_ = std::move(serialised);
    return true;
}

// Needs a base. Path and query are left out because the callers treat them differently.
void UrlParser::copy_from_base_authority() {
    url_.username_ = base_->username_;
    url_.password_ = base_->password_;
    url_.host_kind_ = base_->host_kind_;
    url_.host_ = base_->host_;
    url_.port_ = base_->port_;
}

UrlParser::Step UrlParser::scheme_start() {
    int ch = c();
    if (ch != kEof && is_ascii_alpha(static_cast<char>(ch))) {
        buffer_ += ascii_lower(static_cast<char>(ch));
        state_ = ParserState::Scheme;
    } else if (!override_) {
        state_ = ParserState::NoScheme;
        // The loop's increment cancels this step, so the next state sees the same byte.
        --pointer_;
    } else {
        return Step::Fail;
    }
    return Step::Next;
}

// With a state override a scheme may only change within its kind, and
// never to or from "file" where the other fields would not fit.
bool UrlParser::scheme_change_allowed() const {
    if (special() != is_special_scheme(buffer_)) return false;
    // A file URL has no place for credentials or a port.
    if ((url_.includes_credentials() || url_.port_) && buffer_ == "file") return false;
    return !(url_.scheme_ == "file" && url_.host_kind_ == HostKind::Empty);
}

UrlParser::Step UrlParser::scheme() {
    int ch = c();
    if (ch != kEof && (is_ascii_alphanumeric(static_cast<char>(ch)) || ch == '+' || ch == '-' || ch == '.')) {
        buffer_ += ascii_lower(static_cast<char>(ch));
        return Step::Next;
    }
    if (ch == ':') {
        // A refused change counts as done, not as a failure: the record simply keeps its old
        // scheme.
        if (override_ && !scheme_change_allowed()) return Step::Done;
        set_scheme(buffer_);
        if (override_) {
            // A port that was worth storing may be the default of the new scheme: changing http
            // with port 443 to https drops the port.
            if (url_.port_ && url_.port_ == default_port(url_.scheme_)) url_.port_.reset();
            return Step::Done;
        }
        buffer_.clear();
        if (url_.scheme_ == "file") {
            state_ = ParserState::File;
        } else if (special() && base_ && base_->scheme_ == url_.scheme_) {
            state_ = ParserState::SpecialRelativeOrAuthority;
        } else if (special()) {
            state_ = ParserState::SpecialAuthoritySlashes;
        } else if (at(pointer_ + 1) == '/') {
            state_ = ParserState::PathOrAuthority;
            // Skips the slash just looked at; the next state starts on the byte behind it.
            ++pointer_;
        } else {
            url_.opaque_path_ = true;
            url_.path_.clear();
            state_ = ParserState::OpaquePath;
        }
        return Step::Next;
    }
    if (!override_) {
        buffer_.clear();
        state_ = ParserState::NoScheme;
        // The text was no scheme after all, as in "a/b". The increment turns -1 into 0, so the
        // input is read again from its first byte.
        pointer_ = -1;
        return Step::Next;
    }
    return Step::Fail;
}

UrlParser::Step UrlParser::no_scheme() {
    int ch = c();
    // A relative reference needs a base, and against a base with an opaque path only a fragment
    // can be resolved.
    if (!base_ || (base_->opaque_path_ && ch != '#')) return Step::Fail;
    if (base_->opaque_path_) {
        set_scheme(base_->scheme_);
        url_.opaque_path_ = true;
        url_.path_ = base_->path_;
        url_.query_ = base_->query_;
        // The "#" is consumed here, so the fragment exists even if nothing follows it.
        url_.fragment_.emplace();
        state_ = ParserState::Fragment;
    } else {
        state_ = base_->scheme_ == "file" ? ParserState::File : ParserState::Relative;
        --pointer_;
    }
    return Step::Next;
}

UrlParser::Step UrlParser::special_relative_or_authority() {
    if (c() == '/' && at(pointer_ + 1) == '/') {
        state_ = ParserState::SpecialAuthorityIgnoreSlashes;
        ++pointer_;
    } else {
        state_ = ParserState::Relative;
        --pointer_;
    }
    return Step::Next;
}

UrlParser::Step UrlParser::path_or_authority() {
    if (c() == '/') {
        state_ = ParserState::Authority;
    } else {
        state_ = ParserState::Path;
        --pointer_;
    }
    return Step::Next;
}

UrlParser::Step UrlParser::relative() {
    // Set before the slash test, because a backslash counts as a slash only under a special
    // scheme.
    set_scheme(base_->scheme_);
    int ch = c();
    if (is_slash(ch)) {
        state_ = ParserState::RelativeSlash;
        return Step::Next;
    }
    copy_from_base_authority();
    url_.path_ = base_->path_;
    url_.query_ = base_->query_;
    // At the end of input the base's path and query both stay. "?" replaces the query with a new
    // one, and "#" keeps it.
    if (!begin_query_or_fragment(ch) && ch != kEof) {
        // Any other byte begins a relative path: the base's query goes, and so does its last
        // segment, so "c" against "/a/b" gives "/a/c".
        url_.query_.reset();
        shorten_path();
        state_ = ParserState::Path;
        --pointer_;
    }
    return Step::Next;
}

UrlParser::Step UrlParser::relative_slash() {
    int ch = c();
    if (special() && (ch == '/' || ch == '\\')) {
        state_ = ParserState::SpecialAuthorityIgnoreSlashes;
    } else if (ch == '/') {
        state_ = ParserState::Authority;
    } else {
        // One slash keeps the base's authority but not its path, which is built anew from here.
        copy_from_base_authority();
        state_ = ParserState::Path;
        --pointer_;
    }
    return Step::Next;
}

UrlParser::Step UrlParser::special_authority_slashes() {
    if (c() == '/' && at(pointer_ + 1) == '/') {
        ++pointer_;
    } else {
        // Missing slashes are tolerated: "http:host" goes on with the same byte as if they were
        // there.
        --pointer_;
    }
    state_ = ParserState::SpecialAuthorityIgnoreSlashes;
    return Step::Next;
}

UrlParser::Step UrlParser::special_authority_ignore_slashes() {
    int ch = c();
    if (ch != '/' && ch != '\\') {
        state_ = ParserState::Authority;
        --pointer_;
    }
    return Step::Next;
}

UrlParser::Step UrlParser::authority() {
    int ch = c();
    if (ch == '@') {
        // An earlier "@" turns out to belong to the credentials and is put back in encoded form:
        // "a@b@host" gives the user name "a%40b".
        if (at_sign_seen_) buffer_.insert(0, "%40");
        at_sign_seen_ = true;
        for (char b : buffer_) {
            // The first colon alone splits name from password; later ones are part of the
            // password. The flag is a member, so the split holds across several "@" signs.
            if (b == ':' && !password_token_seen_) {
                password_token_seen_ = true;
                continue;
            }
            std::string& target = password_token_seen_ ? url_.password_ : url_.username_;
            detail::append_encoded_byte(target, static_cast<unsigned char>(b), EncodeSet::Userinfo);
        }
        buffer_.clear();
    } else if (ch == kEof || is_slash(ch) || ch == '?' || ch == '#') {
        if (at_sign_seen_ && buffer_.empty()) return Step::Fail;
        // What was gathered since the last "@" is the host and port. The buffer holds those bytes
        // unencoded, so its length leads back to one before their start, and the increment lands
        // on the first.
        pointer_ -= static_cast<std::ptrdiff_t>(buffer_.size()) + 1;
        buffer_.clear();
        state_ = ParserState::Host;
    } else {
        // Take the whole run up to the next delimiter at once.
        std::ptrdiff_t end = pointer_;
        while (end < size()) {
            int next = at(end);
            if (next == '@' || is_slash(next) || next == '?' || next == '#') break;
            ++end;
        }
        buffer_.append(input_.substr(static_cast<std::size_t>(pointer_), static_cast<std::size_t>(end - pointer_)));
        // Stops on the last byte taken, so that the increment lands on the delimiter.
        pointer_ = end - 1;
    }
    return Step::Next;
}

UrlParser::Step UrlParser::host() {
    int ch = c();
    if (override_ && url_.scheme_ == "file") {
        --pointer_;
        state_ = ParserState::FileHost;
        return Step::Next;
    }
    // A colon inside brackets belongs to an IPv6 address; outside them it ends the host and starts
    // the port.
    if (ch == ':' && !inside_brackets_) {
        if (buffer_.empty()) return Step::Fail;
        // A hostname override does not accept a port.
        if (override_ == ParserState::Hostname) return Step::Fail;
        if (!set_host_from_buffer()) return Step::Fail;
        buffer_.clear();
        state_ = ParserState::Port;
        return Step::Next;
    }
    if (ch == kEof || is_slash(ch) || ch == '?' || ch == '#') {
        // Lets the path states see the delimiter again.
        --pointer_;
        if (special() && buffer_.empty()) return Step::Fail;
        // Emptying the host would leave credentials or a port without one, so the edit ends with
        // the record unchanged.
        if (override_ && buffer_.empty() && (url_.includes_credentials() || url_.port_)) return Step::Done;
        if (!set_host_from_buffer()) return Step::Fail;
        buffer_.clear();
        state_ = ParserState::PathStart;
        return override_ ? Step::Done : Step::Next;
    }
    if (ch == '[') inside_brackets_ = true;
    if (ch == ']') inside_brackets_ = false;
    // Take the run of ordinary bytes behind this one at once.
    std::ptrdiff_t end = pointer_ + 1;
    for (int next = at(end); next != kEof && next != ':' && next != '[' && next != ']' && next != '?' &&
                             next != '#' && !is_slash(next);
         next = at(++end)) {
    }
    // The current byte is taken whatever it is, even a bracket or a colon inside brackets; the
    // scan that found the end began one byte later.
    buffer_.append(input_.substr(static_cast<std::size_t>(pointer_), static_cast<std::size_t>(end - pointer_)));
    pointer_ = end - 1;
    return Step::Next;
}

UrlParser::Step UrlParser::port() {
    int ch = c();
    if (ch != kEof && is_ascii_digit(static_cast<char>(ch))) {
        buffer_ += static_cast<char>(ch);
        return Step::Next;
    }
    // With an override any other byte also ends the port, so "8080abc" sets 8080.
    if (ch == kEof || is_slash(ch) || ch == '?' || ch == '#' || override_) {
        if (!buffer_.empty()) {
            std::uint32_t value = 0;
            for (char digit : buffer_) {
                value = value * 10 + static_cast<std::uint32_t>(digit - '0');
                // Checked at each digit, so a long run cannot overflow value. Leading zeros do no
                // harm: "00080" is 80.
                if (value > 65535) return Step::Fail;
            }
            auto number = static_cast<std::uint16_t>(value);
            if (default_port(url_.scheme_) == number) {
                url_.port_.reset();
            } else {
                url_.port_ = number;
            }
            buffer_.clear();
            if (override_) return Step::Done;
        }
        if (override_) return Step::Fail;
        state_ = ParserState::PathStart;
        --pointer_;
        return Step::Next;
    }
    return Step::Fail;
}

}  // namespace urlkit
