// The URL API's setters and the state-override parser behind them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "urlkit/url.h"

namespace {

using urlkit::ParserState;
using urlkit::Url;

struct SetterCase {
    const char* start;
    void (Url::*setter)(std::string_view);
    const char* value;
    const char* href;  // the URL afterwards
};

const SetterCase kSetterCases[] = {
    {"http://a/p", &Url::set_href, "not a url", "http://a/p"},
    {"http://a/p", &Url::set_href, "https://b/", "https://b/"},
    {"http://a/", &Url::set_protocol, "https", "https://a/"},
    {"http://a/", &Url::set_protocol, "HTTPS:ignored", "https://a/"},
    {"http://a/", &Url::set_protocol, "foo", "http://a/"},  // special to non-special
    {"foo://a/", &Url::set_protocol, "http", "foo://a/"},   // and back
    {"http://a:443/", &Url::set_protocol, "https", "https://a/"},
    {"http://u@a/", &Url::set_protocol, "file", "http://u@a/"},
    {"file:///x", &Url::set_protocol, "http", "file:///x"},
    {"http://a/", &Url::set_protocol, "", "http://a/"},
    {"http://a/", &Url::set_protocol, "h t", "http://a/"},
    {"http://a/", &Url::set_username, "us er@:", "http://us%20er%40%3A@a/"},
    {"http://a/", &Url::set_password, "p@ss", "http://:p%40ss@a/"},
    {"http://u:p@a/", &Url::set_username, "", "http://:p@a/"},
    {"file:///x", &Url::set_username, "u", "file:///x"},
    {"sc:opaque", &Url::set_password, "p", "sc:opaque"},
    {"http://a/p", &Url::set_host, "b:8080", "http://b:8080/p"},
    {"http://a/p", &Url::set_host, "B.example/c?d", "http://b.example/p"},
    {"http://a:1/p", &Url::set_host, "b:", "http://b:1/p"},
    {"http://a/p", &Url::set_host, "", "http://a/p"},
    {"http://a/p", &Url::set_host, "b c", "http://a/p"},
    {"sc://x/p", &Url::set_host, "", "sc:///p"},
    {"sc://u@x/p", &Url::set_host, "", "sc://u@x/p"},
    {"sc:opaque", &Url::set_host, "x", "sc:opaque"},
    {"file://x/p", &Url::set_host, "localhost", "file:///p"},
    {"http://a:1/", &Url::set_hostname, "b:2", "http://a:1/"},
    {"http://a:1/", &Url::set_hostname, "b", "http://b:1/"},
    {"http://a/", &Url::set_hostname, "[::1]", "http://[::1]/"},
    {"http://a/", &Url::set_port, "8080", "http://a:8080/"},
    {"http://a:1/", &Url::set_port, "80", "http://a/"},
    {"http://a/", &Url::set_port, "8080stuff", "http://a:8080/"},
    {"http://a:1/", &Url::set_port, "stuff", "http://a:1/"},
    {"http://a:1/", &Url::set_port, "65536", "http://a:1/"},
    {"http://a:1/", &Url::set_port, "", "http://a/"},
    {"file:///x", &Url::set_port, "1", "file:///x"},
    {"http://a/b", &Url::set_pathname, "c d/../e", "http://a/e"},
    {"http://a/b", &Url::set_pathname, "", "http://a/"},
    {"http://a/b", &Url::set_pathname, "?#", "http://a/%3F%23"},
    {"sc://x/y", &Url::set_pathname, "", "sc://x"},
    {"sc:opaque", &Url::set_pathname, "/x", "sc:opaque"},
    {"file:///C:/a", &Url::set_pathname, "/C|/../..", "file:///C:/"},
    {"http://a/", &Url::set_search, "?a=b c'", "http://a/?a=b%20c%27"},
    {"sc://a/", &Url::set_search, "a=b c'", "sc://a/?a=b%20c'"},
    {"http://a/?q", &Url::set_search, "", "http://a/"},
    {"http://a/", &Url::set_search, "#x", "http://a/?%23x"},
    {"http://a/", &Url::set_search, "?", "http://a/?"},
    {"http://a/", &Url::set_hash, "#a b", "http://a/#a%20b"},
    {"http://a/#f", &Url::set_hash, "", "http://a/"},
    {"sc:opaque #f", &Url::set_hash, "", "sc:opaque%20"},  // no trailing space left
    {"http://a/", &Url::set_hash, "#\tx\n", "http://a/#x"},
    {"http://a/", &Url::set_hash, "\t#x", "http://a/##x"},  // only a leading "#" is dropped
};

TEST(UrlSetters, Table) {
    for (const SetterCase& c : kSetterCases) {
        SCOPED_TRACE(std::string(c.start) + " <- " + c.value);
        std::optional<Url> url = Url::parse(c.start);
        ASSERT_TRUE(url);
        std::invoke(c.setter, *url, c.value);
        EXPECT_EQ(url->href(), c.href);
        // Whatever a setter did, the result must serialise to a fixed point.
        std::optional<Url> again = Url::parse(url->href());
        ASSERT_TRUE(again);
        EXPECT_EQ(again->href(), url->href());
    }
}

TEST(UrlBasicParse, StateOverridesReportFailure) {
    Url url = *Url::parse("http://a/");
    EXPECT_FALSE(Url::basic_parse("b:1", nullptr, url, ParserState::Hostname));
    EXPECT_FALSE(Url::basic_parse("x", nullptr, url, ParserState::Port));
    EXPECT_FALSE(Url::basic_parse("1x:", nullptr, url, ParserState::SchemeStart));
    EXPECT_FALSE(Url::basic_parse("b c", nullptr, url, ParserState::Hostname));
    EXPECT_EQ(url.href(), "http://a/");
    EXPECT_TRUE(Url::basic_parse("81", nullptr, url, ParserState::Port));
    EXPECT_TRUE(Url::basic_parse("b", nullptr, url, ParserState::Hostname));
    EXPECT_EQ(url.href(), "http://b:81/");
}

TEST(UrlBasicParse, CanonicalisesComponentsOnAnEmptyRecord) {
    // A blank record has the empty, non-special scheme: a scheme override
    // may give it another non-special scheme, but never a special one.
    Url url;
    ASSERT_TRUE(Url::basic_parse("Web+Demo:", nullptr, url, ParserState::SchemeStart));
    EXPECT_EQ(url.scheme(), "web+demo");
    Url blank;
    ASSERT_TRUE(Url::basic_parse("HTTPS:", nullptr, blank, ParserState::SchemeStart));
    EXPECT_EQ(blank.scheme(), "");
    Url host = *Url::parse("https://dummy.invalid/");
    ASSERT_TRUE(Url::basic_parse("EXAMPLE.com", nullptr, host, ParserState::Hostname));
    EXPECT_EQ(host.hostname(), "example.com");
    Url path = *Url::parse("https://dummy.invalid/");
    path.set_pathname("/a b/./c/../d");
    EXPECT_EQ(path.pathname(), "/a%20b/d");
}

TEST(UrlBasicParse, WithoutOverrideReplacesOnlyOnSuccess) {
    Url url = *Url::parse("http://a/");
    EXPECT_FALSE(Url::basic_parse("http://[::", nullptr, url));
    EXPECT_EQ(url.href(), "http://a/");
    Url base = *Url::parse("http://b/dir/file");
    EXPECT_TRUE(Url::basic_parse("  ../x  ", &base, url));
    EXPECT_EQ(url.href(), "http://b/x");
}

}  // namespace
