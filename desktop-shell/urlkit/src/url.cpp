// The URL record: parsing entry points, serialisation and the getters.
#include "urlkit/url.h"

#include "url_input.h"
#include "url_parser.h"
#include "url_text.h"

namespace urlkit {

namespace detail {

std::string_view prepare_input(std::string_view input, bool trim, std::string& storage) {
    if (trim) {
        while (!input.empty() && is_c0_control_or_space(input.front())) input.remove_prefix(1);
        while (!input.empty() && is_c0_control_or_space(input.back())) input.remove_suffix(1);
    }
    bool has_tab_or_newline = false;
    bool has_non_ascii = false;
    for (char c : input) {
        has_tab_or_newline |= is_tab_or_newline(c);
        has_non_ascii |= static_cast<unsigned char>(c) >= 0x80;
    }
    bool valid = !has_non_ascii || is_valid_utf8(input);
    if (!has_tab_or_newline && valid) return input;
    storage.clear();
    storage.reserve(input.size());
    for (char c : input)
        if (!is_tab_or_newline(c)) storage += c;
    if (!valid) storage = to_valid_utf8(storage);
    return storage;
}

}  // namespace detail

std::optional<std::uint16_t> default_port(std::string_view scheme) {
    if (scheme == "http" || scheme == "ws") return 80;
    if (scheme == "https" || scheme == "wss") return 443;
    if (scheme == "ftp") return 21;
    return std::nullopt;
}

bool Url::basic_parse(std::string_view input, const Url* base, Url& url,
                      std::optional<ParserState> state_override) {
    std::string storage;
    std::string_view prepared = detail::prepare_input(input, !state_override, storage);
    if (state_override) return UrlParser(prepared, base, url, state_override).run();
    Url fresh;
    if (!UrlParser(prepared, base, fresh, std::nullopt).run()) return false;
    url = std::move(fresh);
    return true;
}

std::optional<Url> Url::parse(std::string_view input, const Url* base) {
    std::string storage;
    std::string_view prepared = detail::prepare_input(input, true, storage);
    Url url;
    if (!UrlParser(prepared, base, url, std::nullopt).run()) return std::nullopt;
    return url;
}

std::optional<Url> Url::parse(std::string_view input, std::string_view base) {
    std::optional<Url> base_url = parse(base);
    if (!base_url) return std::nullopt;
    return parse(input, &*base_url);
}

bool Url::cannot_have_credentials_or_port() const {
    return host_kind_ == HostKind::None || host_kind_ == HostKind::Empty || scheme_ == "file";
}

std::string Url::href() const {
    std::string out;
    out.reserve(scheme_.size() + username_.size() + password_.size() + host_.size() + path_.size() +
                (query_ ? query_->size() + 1 : 0) + (fragment_ ? fragment_->size() + 1 : 0) + 16);
    out += scheme_;
    out += ':';
    if (host_kind_ != HostKind::None) {
        out += "//";
        if (includes_credentials()) {
            out += username_;
            if (!password_.empty()) {
                out += ':';
                out += password_;
            }
            out += '@';
        }
        out += host_;
        if (port_) {
            out += ':';
            out += std::to_string(*port_);
        }
    } else if (!opaque_path_ && path_.size() >= 2 && path_[0] == '/' && path_[1] == '/') {
        // Without "/." the empty first segment would read as an authority.
        out += "/.";
    }
    out += path_;
    if (query_) {
        out += '?';
        out += *query_;
    }
    if (fragment_) {
        out += '#';
        out += *fragment_;
    }
    return out;
}

std::string Url::origin() const {
    if (scheme_ == "blob") {
        std::optional<Url> inner = parse(pathname());
        if (inner && (inner->scheme_ == "http" || inner->scheme_ == "https")) return inner->origin();
        return "null";
    }
    if (!special_ || scheme_ == "file") return "null";
    std::string out = scheme_ + "://" + host_;
    if (port_) out += ":" + std::to_string(*port_);
    return out;
}

std::string Url::protocol() const { return scheme_ + ":"; }

std::string Url::host() const {
    if (host_kind_ == HostKind::None) return {};
    if (!port_) return host_;
    return host_ + ":" + std::to_string(*port_);
}

std::string Url::hostname() const { return host_kind_ == HostKind::None ? std::string{} : host_; }

std::string Url::port() const { return port_ ? std::to_string(*port_) : std::string{}; }

std::string Url::pathname() const { return path_; }

std::string Url::search() const {
    if (!query_ || query_->empty()) return {};
    return "?" + *query_;
}

std::string Url::hash() const {
    if (!fragment_ || fragment_->empty()) return {};
    return "#" + *fragment_;
}

}  // namespace urlkit
