/*
 * Checks which start addresses open as external pages: those beginning with http in any letter
 * case; the rest fall back to another kind of window address.
 */
#include "main_window.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(MainWindowUrl, AnHttpAddressInAnyLetterCaseOpensAsAnExternalAddress) {
    for (const char* address : {"https://app.movek.ir/app/kavels", "HTTPS://APP.MOVEK.IR/app/kavels",
                                "Https://app.movek.ir/", "http://app.movek.ir/"}) {
        EXPECT_TRUE(begins_with_http(address)) << address;
        EXPECT_TRUE((main_window_url(address).kind == webview::WindowUrl::Kind::External)) << address;
    }
}

// Leading white space is not trimmed, so it alone turns a good address away; htt and the empty
// text are shorter than the prefix.
TEST(MainWindowUrl, AnyOtherAddressOpensThePlaceholderPage) {
    for (const char* address : {" https://app.movek.ir/app/kavels", "\thttps://app.movek.ir/", "htt", "",
                                "ftp://app.movek.ir/", "hxxps://app.movek.ir/"}) {
        EXPECT_FALSE(begins_with_http(address)) << address;
        EXPECT_FALSE((main_window_url(address).kind == webview::WindowUrl::Kind::External)) << address;
    }
}

}  // namespace
}  // namespace shell
