/*
 * Checks how a requested next page is reduced to a local path and how it and a sign-in ticket are
 * put into the session URL. The tables pair raw input with the exact expected text, and each case
 * stands alone. Expected URLs are built on the same origin constant that the first test pins.
 */
#include <gtest/gtest.h>

#include <string>

#include "shared_signin/session_address.h"

namespace shared_signin {
namespace {

const std::string kOrigin(PLATFORM_ORIGIN);

TEST(PlatformOrigin, IsHttpsPlatformHostWithoutPath) {
  EXPECT_EQ(PLATFORM_ORIGIN, "https://app.movek.ir");
}

TEST(SafeNextPath, KeepsOnlyAPathOnTheSameOrigin) {
  const struct {
    std::string input;
    std::string expected;
  } cases[] = {
      {kOrigin + "/app/kavels?standalone=1", "/app/kavels?standalone=1"},
      {kOrigin, "/"},
      {kOrigin + "?x=1", "/?x=1"},
      {kOrigin + "#top", "/#top"},
      {kOrigin + "//evil/x", "/evil/x"},
      {kOrigin + "///evil", "/evil"},
      {"////", "/"},
      {"  /a  ", "/a"},
      {"\t\n/a\r ", "/a"},
      {"\xC2\xA0/a\xE3\x80\x80", "/a"},  // no-break space, ideographic space
      {"abc", "/"},
      {"", "/"},
      {"/a?u=x://h/b", "/b"},
      {"http://other.example:8080/p?q#f", "/p?q#f"},
      {"//evil.example/x", "/evil.example/x"},
      {"host?q", "/?q"},
      {"/a\xC3\xA9", "/a\xC3\xA9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(safe_next_path(c.input), c.expected) << "input: " << c.input;
  }
}

TEST(SafeNextPath, BytesThatAreNotUtf8AreKeptAndNeverTrimmed) {
  EXPECT_EQ(safe_next_path("/a\xFF"), "/a\xFF");
  EXPECT_EQ(safe_next_path("\xA0/a"), "/a");  // a lone continuation byte is no space
  EXPECT_EQ(safe_next_path("\xC2/a"), "/a");
}

// The last row gives its length because a plain literal would end at the leading zero byte.
TEST(PercentEncodeComponent, KeepsUnreservedAndEncodesEveryOtherByte) {
  const struct {
    std::string input;
    std::string expected;
  } cases[] = {
      {"a b/c", "a%20b%2Fc"},
      {"\xC3\xA9", "%C3%A9"},
      {"A-z_0.9~", "A-z_0.9~"},
      {"", ""},
      {"?&=#+%", "%3F%26%3D%23%2B%25"},
      {std::string("\0\x7F\xFF", 3), "%00%7F%FF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(percent_encode_component(c.input), c.expected) << "input: " << c.input;
  }
}

// The ampersand inside the next path becomes %26, so sv=1 stays part of next instead of becoming a
// parameter of its own.
TEST(SessionUrl, EncodesTicketAndNextPath) {
  EXPECT_EQ(session_url("t+k/=", "/app/kavels?standalone=1&sv=1"),
            kOrigin + "/api/sso/session?ticket=t%2Bk%2F%3D&next=%2Fapp%2Fkavels%3Fstandalone%3D1%26sv%3D1");
  EXPECT_EQ(session_url("", "/"), kOrigin + "/api/sso/session?ticket=&next=%2F");
}

}  // namespace
}  // namespace shared_signin
