/*
 * Checks the Z85 encoder, which turns each four bytes into five characters, and the invoke key,
 * whose length and characters must fit that encoding.
 */
#include "webview/z85.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "invoke_key.h"

namespace {

TEST(Z85, EncodesTheReferenceVector) {
    const std::array<std::uint8_t, 8> bytes{0x86, 0x4F, 0xD2, 0x6F, 0xB5, 0x59, 0xF7, 0x5B};
    EXPECT_EQ(webview::z85_encode(bytes), "HelloWorld");
}

TEST(Z85, EncodesTheExtremesOfAGroup) {
    // The second group is 4294967295, in base 85 the digits 82, 23, 54, 12, 0, which the alphabet
    // writes as "%nSc0".
    const std::array<std::uint8_t, 8> bytes{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(webview::z85_encode(bytes), "00000%nSc0");
}

TEST(Z85, RefusesALengthThatIsNotAMultipleOfFour) {
    const std::array<std::uint8_t, 5> bytes{1, 2, 3, 4, 5};
    EXPECT_EQ(webview::z85_encode(bytes), std::nullopt);
    // Zero is a multiple of four, so empty input gives an empty text and not nullopt.
    EXPECT_EQ(webview::z85_encode({}), "");
}

TEST(InvokeKey, IsTwentyZ85CharactersAndDiffersPerCall) {
    auto first = webview::detail::make_invoke_key();
    auto second = webview::detail::make_invoke_key();
    ASSERT_TRUE(first.ok());
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(first->size(), 20u);
    EXPECT_NE(*first, *second);
    const std::string alphabet =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?&<>()[]{}@%$#";
    EXPECT_EQ(first->find_first_not_of(alphabet), std::string::npos);
}

}  // namespace
