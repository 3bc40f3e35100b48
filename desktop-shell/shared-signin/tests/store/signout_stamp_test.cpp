/*
 * Checks a time stamp in milliseconds that is kept as decimal text in the file "signed-out-at" of
 * a store directory. The parser is tested by a table, then reading and writing are tested on real
 * files in temporary directories. Reading gives 0 for a stamp that is missing or unusable, so a
 * caller sees no error. Writing stores the clock, or the old stamp plus one when that is later, so
 * a stamp from the future still grows.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <limits>
#include <string>

#include "shared_signin/clock.h"
#include "shared_signin/signout_stamp.h"
#include "temp_dir.h"

namespace shared_signin {
namespace {

TEST(ParseSignedOutAt, Table) {
  struct Case {
    std::string text;
    std::int64_t value;
  };
  // The number may have one sign, leading zeros and Unicode white space around it. Values outside
  // int64 give 0 instead of the nearest limit. Some literals are split, as in "\xA0" "12", because
  // a hex escape would otherwise take in the digits after it.
  const Case cases[] = {
      {"41\n", 41},
      {" +7 ", 7},
      {"-5", -5},
      {"0", 0},
      {"007", 7},
      {"\t\r\n 12 \v\f", 12},
      {"\xC2\xA0" "12\xE3\x80\x80", 12},  // no-break space, ideographic space
      {"\xE2\x80\xA8" "12\xC2\x85", 12},  // line separator, next line
      {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
      {"", 0},
      {"   ", 0},
      {"+", 0},
      {"-", 0},
      {"7x", 0},
      {"1.5", 0},
      {"1e3", 0},
      {"0x10", 0},
      {"9223372036854775808", 0},
      {"-9223372036854775809", 0},
      {"+-5", 0},
      {"-+5", 0},
      {"++5", 0},
      {"1 2", 0},
      {"\xEF\xBB\xBF" "5", 0},   // a byte order mark is not white space
      {"\xE2\x80\x8B" "5", 0},   // nor is a zero-width space
      {"\xFF" "5", 0},           // not UTF-8
      {"5\xC0\x80", 0},          // overlong NUL
      {std::string("5\0", 2), 0},
      {"\xD9\xA5", 0},  // an Arabic-Indic digit
  };
  for (const auto& c : cases) EXPECT_EQ(parse_signed_out_at(c.text), c.value) << c.text;
}

TEST(ReadSignedOutAt, MissingFileAndDirectoryReadZero) {
  TempDir dir;
  EXPECT_EQ(read_signed_out_at(dir.path()), 0);
  EXPECT_EQ(read_signed_out_at(dir / "absent"), 0);
}

TEST(ReadSignedOutAt, ReadsTheFile) {
  TempDir dir;
  write_file(dir / "signed-out-at", "1700000000000\n");
  EXPECT_EQ(read_signed_out_at(dir.path()), 1700000000000);
}

TEST(ReadSignedOutAt, AStampThatIsADirectoryReadsZero) {
  TempDir dir;
  std::filesystem::create_directory(dir / "signed-out-at");
  EXPECT_EQ(read_signed_out_at(dir.path()), 0);
}

TEST(WriteSignedOutAt, WritesTheClockAndCreatesTheDirectory) {
  TempDir dir;
  const auto store = dir / "a" / "b";
  const std::int64_t before = now_ms();
  write_signed_out_at(store);
  const std::int64_t after = now_ms();
  const std::string text = read_file(store / "signed-out-at");
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  const std::int64_t stamp = std::stoll(text);
  EXPECT_GE(stamp, before);
  EXPECT_LE(stamp, after);
  // Building the text again from the number rules out padding, a plus sign or a second line.
  EXPECT_EQ(text, std::to_string(stamp) + "\n");
}

TEST(WriteSignedOutAt, ExceedsAStampAheadOfTheClock) {
  TempDir dir;
  // A day ahead, so the clock cannot catch up during the test and each write must add exactly one.
  const std::int64_t ahead = now_ms() + 86'400'000;
  write_file(dir / "signed-out-at", std::to_string(ahead) + "\n");
  write_signed_out_at(dir.path());
  EXPECT_EQ(read_file(dir / "signed-out-at"), std::to_string(ahead + 1) + "\n");
  write_signed_out_at(dir.path());
  EXPECT_EQ(read_signed_out_at(dir.path()), ahead + 2);
}

TEST(WriteSignedOutAt, ReplacesAnOlderOrUnreadableStampByTheClock) {
  // 41 + 1 is far below the clock, and the garbage and empty texts read as 0.
  for (const std::string old : {"41\n", "garbage", "", "9223372036854775807"}) {
    TempDir dir;
    write_file(dir / "signed-out-at", old);
    const std::int64_t before = now_ms();
    write_signed_out_at(dir.path());
    // The largest stamp plus one wraps round, so the clock wins.
    EXPECT_GE(read_signed_out_at(dir.path()), before) << old;
  }
}

TEST(WriteSignedOutAt, RewritesTheFileInPlace) {
  TempDir dir;
  // The old text has 102 bytes, more than a new stamp, so a write that did not truncate the file
  // would leave a tail for the last check to find.
  write_file(dir / "signed-out-at", std::string(100, ' ') + "5\n");
  struct stat before {};
  ASSERT_EQ(::stat((dir / "signed-out-at").c_str(), &before), 0);
  write_signed_out_at(dir.path());
  struct stat after {};
  ASSERT_EQ(::stat((dir / "signed-out-at").c_str(), &after), 0);
  // The same inode means that the file itself was rewritten and no new file was renamed over it.
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_EQ(read_file(dir / "signed-out-at"), std::to_string(read_signed_out_at(dir.path())) + "\n");
}

TEST(SignedOutAt, AStampThatIsALinkIsNeitherReadNorWrittenThrough) {
  TempDir dir;
  const auto store = dir / "store";
  std::filesystem::create_directory(store);
  write_file(dir / "elsewhere", "12345\n");
  std::filesystem::create_symlink(dir / "elsewhere", store / "signed-out-at");
  // The link's target holds a valid 12345, so a result of 0 shows that the link was not followed.
  EXPECT_EQ(read_signed_out_at(store), 0);
  write_signed_out_at(store);
  EXPECT_EQ(read_file(dir / "elsewhere"), "12345\n");
}

TEST(WriteSignedOutAt, GivesUpQuietlyWhenTheDirectoryCannotBeMade) {
  TempDir dir;
  // A plain file where a directory is needed makes the creation fail whatever rights the user has.
  write_file(dir / "file", "x");
  write_signed_out_at(dir / "file" / "store");  // must neither throw nor crash
  EXPECT_EQ(read_signed_out_at(dir / "file" / "store"), 0);
}

}  // namespace
}  // namespace shared_signin
