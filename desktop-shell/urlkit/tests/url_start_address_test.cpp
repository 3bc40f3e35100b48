// How the host rule for a start address sees variants of the panel address:
// an address counts when it parses, its scheme is "https" and its host, as
// the parser serialises it, is byte-equal to the panel's host.
#include <gtest/gtest.h>

#include <string>

#include "urlkit/url.h"

namespace {

constexpr const char* kPanel = "https://app.movek.ir/app/kavels?standalone=1&sv=1.0.0.19";

struct HostCase {
    const char* input;
    const char* host;  // serialised host; nullptr when the input does not parse
    bool accepted;
};

bool accepted_as_start_address(const std::string& input) {
    std::optional<urlkit::Url> panel = urlkit::Url::parse(kPanel);
    std::optional<urlkit::Url> candidate = urlkit::Url::parse(input);
    return panel && candidate && candidate->scheme() == "https" && candidate->has_host() &&
           candidate->hostname() == panel->hostname();
}

const HostCase kCases[] = {
    {"https://app.movek.ir/app/kavels?standalone=1", "app.movek.ir", true},
    {"HTTPS://APP.MOVEK.IR/x", "app.movek.ir", true},
    {"  https://app.movek.ir/x  ", "app.movek.ir", true},
    {"\x01\x1f https://app.movek.ir/x \x7f", "app.movek.ir", true},  // DEL stays, in the path
    {"https://user:secret@app.movek.ir/x", "app.movek.ir", true},
    {"https://evil.example@app.movek.ir/", "app.movek.ir", true},
    {"https://app.movek.ir@evil.example/", "evil.example", false},
    {"https://app.movek.ir:8443/x", "app.movek.ir", true},
    {"https://app.movek.ir:443/x", "app.movek.ir", true},
    {"https://app.movek.ir:99999/x", nullptr, false},
    {"http://app.movek.ir/x", "app.movek.ir", false},
    {"wss://app.movek.ir/x", "app.movek.ir", false},
    {"javascript://app.movek.ir/%0Aalert(1)", "app.movek.ir", false},
    {"https://sub.app.movek.ir/", "sub.app.movek.ir", false},
    {"https://movek.ir/", "movek.ir", false},
    {"https://app.movek.ir.evil.example/", "app.movek.ir.evil.example", false},
    {"https://app.movek.ir./", "app.movek.ir.", false},
    {"https://app.movek.ir%2eevil.example/", "app.movek.ir.evil.example", false},
    {"https://app.movek.ir%E3%80%82evil.example/", "app.movek.ir.evil.example", false},
    {"https://%61pp.movek.ir/", "app.movek.ir", true},
    {"https://app.movek.ir%00/", nullptr, false},
    {"https://app .movek.ir/", nullptr, false},
    {"https://app.mov\tek.ir/x", "app.movek.ir", true},
    {"https://app.movek\n.ir/\r", "app.movek.ir", true},
    {"https:app.movek.ir", "app.movek.ir", true},
    {"https:/app.movek.ir/x", "app.movek.ir", true},
    {"https:///app.movek.ir/x", "app.movek.ir", true},
    {"https:\\\\app.movek.ir\\x", "app.movek.ir", true},
    {"https://app.movek.ir\\.evil.example/", "app.movek.ir", true},
    {"https://evil.example\\@app.movek.ir/", "evil.example", false},
    {"https://app.movek.ir#@evil.example", "app.movek.ir", true},
    {"https://app.movek.ir?@evil.example", "app.movek.ir", true},
    {"https://evil.example#@app.movek.ir", "evil.example", false},
    {"https://\xEF\xBD\x81\xEF\xBD\x90\xEF\xBD\x90.movek.ir/", "app.movek.ir", true},  // fullwidth "app"
    {"https://app\xE3\x80\x82movek\xE3\x80\x82ir/", "app.movek.ir", true},             // ideographic full stops
    {"https://APP.MOVEK.IR\xC2\xAD/", "app.movek.ir", true},                            // soft hyphen is ignored
    {"https://\xD0\xB0pp.movek.ir/", "xn--pp-6kc.movek.ir", false},                    // Cyrillic a
    {"https://0x7f.1/", "127.0.0.1", false},
    {"https://2130706433/", "127.0.0.1", false},
    {"https://[0:0::1]/", "[::1]", false},
    {"//app.movek.ir/x", nullptr, false},
    {"app.movek.ir", nullptr, false},
    {"", nullptr, false},
};

TEST(StartAddressHost, TableOfVariants) {
    for (const HostCase& c : kCases) {
        SCOPED_TRACE(c.input);
        std::optional<urlkit::Url> url = urlkit::Url::parse(c.input);
        if (c.host == nullptr) {
            EXPECT_FALSE(url.has_value()) << "parsed as " << url->href();
        } else {
            ASSERT_TRUE(url.has_value());
            EXPECT_EQ(url->hostname(), c.host);
        }
        EXPECT_EQ(accepted_as_start_address(c.input), c.accepted);
    }
}

TEST(StartAddressHost, UpperCaseInputKeepsNothingUpperCaseInTheRecord) {
    std::optional<urlkit::Url> url = urlkit::Url::parse("HTTPS://APP.MOVEK.IR/Path?Q#F");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->href(), "https://app.movek.ir/Path?Q#F");
    EXPECT_EQ(url->origin(), "https://app.movek.ir");
}

}  // namespace
