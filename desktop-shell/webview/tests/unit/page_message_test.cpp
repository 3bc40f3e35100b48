/*
 * Checks the pure functions that decide how a page and its messages are treated: comparing keys,
 * telling local origins from remote ones, choosing a MIME type from a path and validating event
 * names. None of them needs a running window. The origin cases are a table run through one
 * parameterised test, so a new address is covered by adding a row.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "webview/access_check.h"
#include "webview/events.h"
#include "webview/page_message.h"
#include "webview/uri_scheme.h"

namespace webview {
namespace {

TEST(KeysEqual, ComparesWholeKeys) {
    EXPECT_TRUE(keys_equal("0123456789abcdefghij", "0123456789abcdefghij"));
    EXPECT_FALSE(keys_equal("0123456789abcdefghij", "0123456789abcdefghiJ"));
    EXPECT_FALSE(keys_equal("0123456789abcdefghij", "0123456789abcdefghi"));
    // The explicit length of 21 keeps the trailing NUL in the view; built from the bare literal,
    // the view would stop before it and the keys would match.
    EXPECT_FALSE(keys_equal("0123456789abcdefghij", std::string_view("0123456789abcdefghij\0", 21)));
    EXPECT_FALSE(keys_equal("", "x"));
    EXPECT_TRUE(keys_equal("", ""));
}

struct OriginCase {
    const char* address;
    bool local;
    const char* url;  // the remote URL as serialised, "" for none
};

// Names the case in test listings, instead of a dump of its bytes.
[[maybe_unused]] void PrintTo(const OriginCase& c, std::ostream* os) { *os << c.address; }

class PageOrigins : public testing::TestWithParam<OriginCase> {};

TEST_P(PageOrigins, AreClassified) {
    const acl::LocalOrigins local{"app", "localhost", {"ipc", "app", "extra"}};
    const OriginCase& c = GetParam();
    acl::PageOrigin origin = acl::classify_page_origin(c.address, local);
    EXPECT_EQ(origin.kind == acl::PageOrigin::Kind::Local, c.local) << c.address;
    // The URL is compared for remote origins only. An origin without a URL compares as "", which
    // is what the addresses "null" and "" expect: they are not local, yet have no URL to match
    // against.
    if (!c.local) {
        EXPECT_EQ(origin.url ? origin.url->href() : "", c.url) << c.address;
    }
}

// Expected URLs are in serialised form, so an http or https address without a path gains a final
// "/".
INSTANTIATE_TEST_SUITE_P(Cases, PageOrigins,
                         testing::Values(OriginCase{"app://localhost", true, ""},
                                         OriginCase{"app://localhost/index.html", true, ""},
                                         OriginCase{"extra://anything/page", true, ""},
                                         OriginCase{"https://app.movek.ir", false, "https://app.movek.ir/"},
                                         OriginCase{"http://127.0.0.1:8080", false, "http://127.0.0.1:8080/"},
                                         OriginCase{"null", false, ""},
                                         OriginCase{"", false, ""},
                                         OriginCase{"file:///etc/passwd", false, "file:///etc/passwd"}));

TEST(MimeTypes, FollowTheExtension) {
    EXPECT_EQ(mime_type_for_path("/index.html"), "text/html; charset=utf-8");
    // The extension matches whatever its case.
    EXPECT_EQ(mime_type_for_path("/a/b/app.JS"), "text/javascript; charset=utf-8");
    EXPECT_EQ(mime_type_for_path("/icon.png"), "image/png");
    EXPECT_EQ(mime_type_for_path("/font.woff2"), "font/woff2");
    // The dot belongs to a directory, so the file has no extension and gets the fallback type.
    EXPECT_EQ(mime_type_for_path("/dir.d/file"), "application/octet-stream");
    EXPECT_EQ(mime_type_for_path(""), "application/octet-stream");
}

TEST(EventNames, AllowTheUriLikeForm) {
    EXPECT_TRUE(is_valid_event_name("app://update-progress"));
    EXPECT_TRUE(is_valid_event_name("a_b:c/d-e"));
    EXPECT_FALSE(is_valid_event_name(""));
    EXPECT_FALSE(is_valid_event_name("with space"));
    EXPECT_FALSE(is_valid_event_name("quote'"));
}

}  // namespace
}  // namespace webview
