// Reading a pattern written as one string into its components.
#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>

#include "../src/url_pattern_constructor_string.h"
#include "../src/url_pattern_text.h"

namespace {

using urlkit::UrlPatternInit;
using urlkit::pattern::parse_constructor_string;
using urlkit::pattern::PatternError;

// Components as "protocol|username|password|hostname|port|pathname|search|hash",
// with "-" for a component the string does not set.
std::string describe(const UrlPatternInit& init) {
    std::string out;
    for (const auto* field : {&init.protocol, &init.username, &init.password, &init.hostname, &init.port,
                              &init.pathname, &init.search, &init.hash}) {
        if (!out.empty()) out += "|";
        out += field->has_value() ? **field : "-";
    }
    return out;
}

struct Case {
    const char* input;
    const char* components;
};

// Names the case in test listings, instead of a dump of its bytes.
[[maybe_unused]] void PrintTo(const Case& c, std::ostream* os) { *os << c.input; }

class ConstructorString : public testing::TestWithParam<Case> {};

TEST_P(ConstructorString, ReadsComponents) {
    EXPECT_EQ(describe(parse_constructor_string(GetParam().input)), GetParam().components) << GetParam().input;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConstructorString,
    testing::Values(
        // A host without a port gets the empty port.
        Case{"https://app.movek.ir", "https|-|-|app.movek.ir||-|-|-"},
        Case{"https://*.movek.ir", "https|-|-|*.movek.ir||-|-|-"},
        Case{"https://app.movek.ir/", "https|-|-|app.movek.ir||/|-|-"},
        Case{"https://app.movek.ir:8443/x?q#h", "https|-|-|app.movek.ir|8443|/x|q|h"},
        Case{"https://app.movek.ir:*", "https|-|-|app.movek.ir|*|-|-|-"},
        Case{"https://user\\:pw@host/", "https|user|pw|host||/|-|-"},
        // An unescaped ":" followed by a name character starts a named group.
        Case{"https://user:pw@host/", "https|user:pw|-|host||/|-|-"},
        Case{"https://user@host", "https|user|-|host||-|-|-"}, Case{"https://host?q", "https|-|-|host||/|q|-"},
        Case{"https://host#h", "https|-|-|host||/||h"}, Case{"http://[::1]:80/", "http|-|-|[::1]|80|/|-|-"},
        Case{"foo://host", "foo|-|-|host||-|-|-"}, Case{"foo://host?q", "foo|-|-|host|||q|-"},
        Case{"data\\:text/plain", "data|-|-|||text/plain|-|-"},
        Case{"data:text/plain", "-|-|-|-|-|data:text/plain|-|-"}, Case{"https\\:host/x", "https|-|-|host||/x|-|-"},
        Case{"/path?x#y", "-|-|-|-|-|/path|x|y"}, Case{"?x", "-|-|-|-|-|-|x|-"}, Case{"#y", "-|-|-|-|-|-|-|y"},
        Case{"{https}://x", "{https}|-|-|x||-|-|-"}, Case{"https://x/:id?", "https|-|-|x||/:id?|-|-"},
        Case{"https://x/(a|b)?q", "https|-|-|x||/(a|b)?q|-|-"}, Case{"https://x/*?q", "https|-|-|x||/*?q|-|-"},
        Case{"https://x/*\\?q", "https|-|-|x||/*|q|-"}, Case{"https://x/a?q", "https|-|-|x||/a|q|-"}));

TEST(ConstructorString, InvalidProtocolPatternFails) {
    EXPECT_THROW(parse_constructor_string("(a(b)://x"), PatternError);
    EXPECT_THROW(parse_constructor_string("(\\H)://x"), PatternError);
}

}  // namespace
