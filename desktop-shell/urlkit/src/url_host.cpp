#include "url_host.h"

#include <algorithm>

#include "url_percent.h"
#include "url_text.h"

namespace urlkit::detail {

bool is_forbidden_host_code_point(char c) {
    switch (c) {
        case '\0': case '\t': case '\n': case '\r': case ' ': case '#': case '/': case ':': case '<':
        case '>': case '?': case '@': case '[': case '\\': case ']': case '^': case '|':
            return true;
        default:
            return false;
    }
}

bool is_forbidden_domain_code_point(char c) {
    auto byte = static_cast<unsigned char>(c);
    return is_forbidden_host_code_point(c) || byte <= 0x1F || c == '%' || byte == 0x7F;
}

namespace {

bool parse_opaque_host(std::string_view input, std::string& out) {
    for (char c : input)
        if (is_forbidden_host_code_point(c)) return false;
    out.clear();
    append_encoded(out, input, EncodeSet::C0Control);
    return true;
}

bool parse_domain(std::string_view input, HostKind& kind, std::string& out) {
    bool ok = input.find('%') == std::string_view::npos
                  ? domain_to_ascii_into(input, false, out)
                  : domain_to_ascii_into(percent_decode(input), false, out);
    if (!ok) return false;
    if (ends_in_a_number(out)) {
        std::optional<std::uint32_t> address = parse_ipv4(out);
        if (!address) return false;
        out.clear();
        serialize_ipv4(*address, out);
        kind = HostKind::IPv4;
        return true;
    }
    kind = HostKind::Domain;
    return true;
}

}  // namespace

bool parse_host(std::string_view input, bool is_opaque, HostKind& kind, std::string& out) {
    if (!input.empty() && input.front() == '[') {
        if (input.back() != ']' || input.size() < 2) return false;
        std::optional<Ipv6Address> address = parse_ipv6(input.substr(1, input.size() - 2));
        if (!address) return false;
        out.clear();
        serialize_ipv6(*address, out);
        kind = HostKind::IPv6;
        return true;
    }
    if (is_opaque) {
        if (!parse_opaque_host(input, out)) return false;
        kind = out.empty() ? HostKind::Empty : HostKind::Opaque;
        return true;
    }
    if (input.empty()) return false;
    return parse_domain(input, kind, out);
}

}  // namespace urlkit::detail
