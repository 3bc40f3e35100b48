// Parses arbitrary bytes, alone and against fixed bases, and runs a setter
// on the result; converts them as a domain too. Every URL that comes out must serialise to a fixed point:
// parsing its href succeeds and gives the same href, twice over.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "urlkit/url.h"

namespace {

using urlkit::Url;

[[noreturn]] void fail(const char* what, std::string_view input, const std::string& href) {
    std::fprintf(stderr, "%s\n  input: %.*s\n  href:  %s\n", what, static_cast<int>(input.size()), input.data(),
                 href.c_str());
    std::abort();
}

bool is_valid_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        if (length == 0 || lead > 0xF4 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

void check_fixed_point(const Url& url, std::string_view input) {
    const std::string href = url.href();
    if (!is_valid_utf8(href)) fail("href is not UTF-8", input, href);
    for (int round = 0; round < 2; ++round) {
        std::optional<Url> again = Url::parse(href);
        if (!again) fail("href does not parse", input, href);
        if (again->href() != href) fail("href is not a fixed point", input, again->href());
    }
    // The getters and the origin must hold up on any record.
    std::string all = url.origin() + url.protocol() + url.host() + url.hostname() + url.port() + url.pathname() +
                      url.search() + url.hash() + url.username() + url.password();
    if (!is_valid_utf8(all)) fail("a getter is not UTF-8", input, href);
}

void run_setter(Url url, std::uint8_t which, std::string_view value) {
    using Setter = void (Url::*)(std::string_view);
    static constexpr Setter kSetters[] = {&Url::set_href,     &Url::set_protocol, &Url::set_username,
                                          &Url::set_password, &Url::set_host,     &Url::set_hostname,
                                          &Url::set_port,     &Url::set_pathname, &Url::set_search,
                                          &Url::set_hash};
    (url.*kSetters[which % 10])(value);
    check_fixed_point(url, value);
}

// A domain that converts is ASCII, free of forbidden code points, and
// converts to itself.
void check_domain(std::string_view input) {
    std::optional<std::string> ascii = urlkit::domain_to_ascii(input);
    if (!ascii) return;
    for (char c : *ascii)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F ||
            std::string_view("#%/:<>?@[\\]^|").find(c) != std::string_view::npos)
            fail("domain_to_ascii gave a forbidden code point", input, *ascii);
    if (urlkit::domain_to_ascii(*ascii) != ascii) fail("domain_to_ascii is not idempotent", input, *ascii);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Url kHttpBase = *Url::parse("https://user:pass@example.org:8080/dir/file?q=1#frag");
    static const Url kFileBase = *Url::parse("file:///C:/dir/file");
    static const Url kOpaqueBase = *Url::parse("sc:opaque?q");
    static const Url kTargets[] = {kHttpBase, kFileBase, kOpaqueBase, *Url::parse("sc://host/p"),
                                   *Url::parse("sc:/p"), *Url::parse("file://host/p")};
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    for (const Url* base : {static_cast<const Url*>(nullptr), &kHttpBase, &kFileBase, &kOpaqueBase}) {
        std::optional<Url> url = Url::parse(input, base);
        if (url) check_fixed_point(*url, input);
    }
    check_domain(input);
    // The first byte picks a setter and a URL to run it on.
    if (size >= 1) run_setter(kTargets[(data[0] / 10) % 6], data[0], input.substr(1));
    return 0;
}
