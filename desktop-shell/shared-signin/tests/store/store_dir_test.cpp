/*
 * Sets four environment variables and compares the path that signin_store_dir() returns with an
 * expected one. The first test walks a table of settings; the second works out the directory
 * name's hash itself, so an error in the table's constants would not hide one in the function.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "scoped_env.h"
#include "shared_signin/store_dir.h"

namespace shared_signin {
namespace {

using Value = std::optional<std::string>;

struct DirCase {
  // An absent value and an empty string are separate cases here: with TMPDIR absent the path falls
  // back to /tmp, with TMPDIR empty it has no leading directory.
  Value signin_dir, runtime_dir, tmpdir, home;
  std::string expected;
};

TEST(SigninStoreDir, FollowsTheEnvironment) {
  const DirCase cases[] = {
      {{}, {}, "/tmp", "abc", "/tmp/movek-signin-0541574b"},
      {{}, {}, {}, "abc", "/tmp/movek-signin-0541574b"},
      {{}, "", "/var/tmp", "abc", "/var/tmp/movek-signin-0541574b"},
      {{}, "/run/user/1000", "/tmp", "abc", "/run/user/1000/movek-signin-0541574b"},
      {{}, {}, "/tmp", {}, "/tmp/movek-signin-84222325"},
      {{}, {}, "/tmp", "", "/tmp/movek-signin-84222325"},
      {{}, {}, "/tmp", "\xFF" "abc", "/tmp/movek-signin-84222325"},
      {{}, {}, "", "abc", "movek-signin-0541574b"},
      {{}, {}, "/tmp/", "abc", "/tmp/movek-signin-0541574b"},
      {"", {}, "/tmp", "abc", "/tmp/movek-signin-0541574b"},
      {"/somewhere/else", "/run/user/1000", "/tmp", "abc", "/somewhere/else"},
      {"relative/dir", {}, {}, "abc", "relative/dir"},
      {"\xFF\xFE", {}, {}, "abc", "\xFF\xFE"},
  };
  for (const auto& c : cases) {
    ScopedEnv env;
    env.set("MOVEK_SIGNIN_DIR", c.signin_dir);
    env.set("XDG_RUNTIME_DIR", c.runtime_dir);
    env.set("TMPDIR", c.tmpdir);
    env.set("HOME", c.home);
    EXPECT_EQ(signin_store_dir().native(), c.expected);
  }
}

TEST(SigninStoreDir, HashesEveryByteOfHome) {
  ScopedEnv env;
  env.unset("MOVEK_SIGNIN_DIR");
  env.unset("XDG_RUNTIME_DIR");
  env.set("TMPDIR", "/t");
  env.set("HOME", "/home/\xD8\xB9\xD9\x84\xDB\x8C");  // a UTF-8 name
  // FNV-1a over the bytes, low 32 bits, computed independently here.
  std::uint32_t h = 0x84222325u;
  // The unsigned char matters: a signed 0xD8 would extend its sign into the upper bits before the
  // XOR. The product wraps modulo 2^32, which keeps just the low 32 bits.
  for (unsigned char b : std::string("/home/\xD8\xB9\xD9\x84\xDB\x8C")) h = (h ^ b) * 0x1B3u;
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", h);
  EXPECT_EQ(signin_store_dir().native(), std::string("/t/movek-signin-") + hex);
}

}  // namespace
}  // namespace shared_signin
