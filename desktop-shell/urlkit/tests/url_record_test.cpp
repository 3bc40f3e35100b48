// Record fields, helpers and inputs that the conformance data does not cover.
#include <gtest/gtest.h>

#include <string>

#include "urlkit/url.h"

namespace {

using urlkit::EncodeSet;
using urlkit::HostKind;
using urlkit::Url;

TEST(UrlRecord, DistinguishesEmptyFromMissingQueryAndFragment) {
    Url empty = *Url::parse("http://a/?#");
    EXPECT_EQ(empty.query(), std::optional<std::string>(""));
    EXPECT_EQ(empty.fragment(), std::optional<std::string>(""));
    EXPECT_EQ(empty.search(), "");
    EXPECT_EQ(empty.hash(), "");
    EXPECT_EQ(empty.href(), "http://a/?#");
    Url none = *Url::parse("http://a/");
    EXPECT_FALSE(none.query());
    EXPECT_FALSE(none.fragment());
}

TEST(UrlRecord, HostKindsAndPorts) {
    struct Case {
        const char* input;
        HostKind kind;
        const char* hostname;
    } cases[] = {
        {"http://Example.com/", HostKind::Domain, "example.com"},
        {"http://0x7f.1/", HostKind::IPv4, "127.0.0.1"},
        {"http://[1:0:0:2::3:0]/", HostKind::IPv6, "[1::2:0:0:3:0]"},
        {"sc://Opaque%41/", HostKind::Opaque, "Opaque%41"},
        {"sc:///x", HostKind::Empty, ""},
        {"file:///x", HostKind::Empty, ""},
        {"sc:x", HostKind::None, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        Url url = *Url::parse(c.input);
        EXPECT_EQ(url.host_kind(), c.kind);
        EXPECT_EQ(url.has_host(), c.kind != HostKind::None);
        EXPECT_EQ(url.hostname(), c.hostname);
    }
    Url url = *Url::parse("https://a:8443/");
    EXPECT_EQ(url.port_number(), std::optional<std::uint16_t>(8443));
    EXPECT_FALSE(Url::parse("https://a:443/")->port_number());
    EXPECT_TRUE(Url::parse("sc:x")->has_opaque_path());
    EXPECT_FALSE(Url::parse("sc:/x")->has_opaque_path());
}

TEST(UrlRecord, IllFormedUtf8BecomesReplacementCharacters) {
    Url url = *Url::parse("http://a/\xFF\xC3?\xE2\x82#\xF0");
    EXPECT_EQ(url.href(), "http://a/%EF%BF%BD%EF%BF%BD?%EF%BF%BD#%EF%BF%BD");
    EXPECT_FALSE(Url::parse("http://\xFF/"));
    EXPECT_FALSE(Url::parse("http://%FF/"));
    EXPECT_EQ(Url::parse("sc://\xFF/")->hostname(), "%EF%BF%BD");
}

TEST(UrlRecord, ParseWithTextBase) {
    EXPECT_EQ(Url::parse("../c", "http://a/b/d")->href(), "http://a/c");
    EXPECT_FALSE(Url::parse("c", "not a base"));
    EXPECT_FALSE(Url::parse("c"));
}

TEST(UrlRecord, Origins) {
    EXPECT_EQ(Url::parse("https://a:443/x")->origin(), "https://a");
    EXPECT_EQ(Url::parse("ws://a:81/x")->origin(), "ws://a:81");
    EXPECT_EQ(Url::parse("file:///x")->origin(), "null");
    EXPECT_EQ(Url::parse("sc://a/x")->origin(), "null");
    EXPECT_EQ(Url::parse("blob:https://a:8443/id")->origin(), "https://a:8443");
    EXPECT_EQ(Url::parse("blob:ftp://a/id")->origin(), "null");
}

TEST(UrlHelpers, DefaultPorts) {
    EXPECT_EQ(urlkit::default_port("http"), 80);
    EXPECT_EQ(urlkit::default_port("ws"), 80);
    EXPECT_EQ(urlkit::default_port("https"), 443);
    EXPECT_EQ(urlkit::default_port("wss"), 443);
    EXPECT_EQ(urlkit::default_port("ftp"), 21);
    EXPECT_FALSE(urlkit::default_port("file"));
    EXPECT_FALSE(urlkit::default_port("HTTP"));
    EXPECT_FALSE(urlkit::default_port(""));
}

// Which sets encode a character: C0, fragment, query, special query, path,
// userinfo, component (1 = encoded).
struct EncodeCase {
    const char* text;
    const char* encoded_by;
};

TEST(UrlHelpers, PercentEncodeSets) {
    const EncodeCase cases[] = {
        {"a", "0000000"},  {"~", "0000000"},  {"!", "0000000"},  {"*", "0000000"},  {"\x1f", "1111111"},
        {"\x7f", "1111111"}, {"\xC3\xA9", "1111111"}, {" ", "0111111"}, {"\"", "0111111"}, {"<", "0111111"},
        {">", "0111111"},  {"#", "0011111"},  {"'", "0001000"},  {"?", "0000111"},  {"`", "0100111"},
        {"{", "0000111"},  {"}", "0000111"},  {"^", "0000111"},  {"/", "0000011"},  {":", "0000011"},
        {";", "0000011"},  {"=", "0000011"},  {"@", "0000011"},  {"[", "0000011"},  {"\\", "0000011"},
        {"]", "0000011"},  {"|", "0000011"},  {"$", "0000001"},  {"%", "0000001"},  {"&", "0000001"},
        {"+", "0000001"},  {",", "0000001"},
    };
    const EncodeSet sets[] = {EncodeSet::C0Control, EncodeSet::Fragment, EncodeSet::Query, EncodeSet::SpecialQuery,
                              EncodeSet::Path,      EncodeSet::Userinfo, EncodeSet::Component};
    for (const EncodeCase& c : cases) {
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(std::string("'") + c.text + "' in set " + std::to_string(i));
            bool encoded = urlkit::percent_encode(c.text, sets[i]) != c.text;
            EXPECT_EQ(encoded, c.encoded_by[i] == '1');
        }
    }
    EXPECT_EQ(urlkit::percent_encode("\xC3\xA9", EncodeSet::C0Control), "%C3%A9");
    EXPECT_EQ(urlkit::percent_encode("a b+c", EncodeSet::Component, true), "a+b%2Bc");
}

TEST(UrlHelpers, DomainToAscii) {
    EXPECT_EQ(urlkit::domain_to_ascii("B\xC3\xBC" "cher.DE"), "xn--bcher-kva.de");
    EXPECT_EQ(urlkit::domain_to_ascii("EXAMPLE.com"), "example.com");
    EXPECT_EQ(urlkit::domain_to_ascii("a_b"), "a_b");
    EXPECT_FALSE(urlkit::domain_to_ascii(""));
    EXPECT_FALSE(urlkit::domain_to_ascii("a b"));
    EXPECT_FALSE(urlkit::domain_to_ascii("a%b"));
    EXPECT_FALSE(urlkit::domain_to_ascii("\xE2\x80\x8D.example"));  // a lone joiner
    // Strict processing adds the STD3 and DNS-length rules.
    EXPECT_FALSE(urlkit::domain_to_ascii("a_b", true));
    EXPECT_FALSE(urlkit::domain_to_ascii(std::string(64, 'a'), true));
    EXPECT_EQ(urlkit::domain_to_ascii(std::string(64, 'a')), std::string(64, 'a'));
    EXPECT_EQ(urlkit::domain_to_ascii("B\xC3\xBC" "cher.de", true), "xn--bcher-kva.de");
}

}  // namespace
