/*
 * Pins down the rules for a shared sign-in record: which user ids and refresh tokens are valid,
 * how a record is made, the exact JSON text it is written as, and which texts are read back as a
 * record. The first tests call the checks directly, the later ones go through make_shared_record,
 * shared_record_to_json and parse_shared_record. A parameterised suite then runs the parser over a
 * table of named texts, each paired with the expected updated_at, or with nullopt when the text
 * must be refused. Most of those texts are joined from the fragments kUser and kTok, so a row
 * shows what is unusual about it.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>

#include "shared_signin/clock.h"
#include "shared_signin/record.h"

namespace shared_signin {
namespace {

// 23 characters, above the minimum of 16: letters of both cases, digits, and the seven punctuation
// marks that has_only_token_chars accepts further down.
const std::string kToken = "abcDEF0123456789+-./=_~";

// A user id has 1 to 64 bytes, shown from both sides by 64 and 65 letters and by the empty text.
// ASCII letters, digits, underscore and hyphen pass; the dot, space, plus, non-ASCII and NUL rows
// are refused for their characters, as their lengths are in range.
TEST(RecordValidation, UserIds) {
  struct Case {
    std::string text;
    bool valid;
  };
  // The last row gives its length 3 explicitly: built from the bare literal, the string would end
  // at the NUL and hold just "a", which is a valid id.
  const Case cases[] = {
      {"u", true},
      {std::string(64, 'a'), true},
      {std::string(65, 'a'), false},
      {"", false},
      {"Az09_-", true},
      {"user.id", false},
      {"user id", false},
      {"user+id", false},
      {"\xD8\xA7", false},  // a non-ASCII letter
      {std::string("a\0b", 3), false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_valid_user_id(c.text), c.valid) << c.text;
}

// Lengths 16 and 4096 are the ends of the accepted range, and 15 and 4097 lie just outside. The
// rows with a space, exclamation mark, quote or newline have 17 characters, so it is the character
// and not the length that gets them refused.
TEST(RecordValidation, RefreshTokens) {
  struct Case {
    std::string text;
    bool valid;
  };
  const Case cases[] = {
      {std::string(16, 'x'), true},
      {std::string(15, 'x'), false},
      {std::string(4096, 'x'), true},
      {std::string(4097, 'x'), false},
      {kToken, true},
      {"abcdefghijklmno p", false},
      {"abcdefghijklmnop!", false},
      {"abcdefghijklmnop\"", false},
      {"abcdefghijklmnop\n", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_valid_refresh_token(c.text), c.valid) << c.text;
  // The character check has no length rule of its own, so the empty text passes here although a
  // token needs 16 characters.
  EXPECT_TRUE(has_only_token_chars(""));
  EXPECT_TRUE(has_only_token_chars("+-./=_~"));
  EXPECT_FALSE(has_only_token_chars("a,b"));
}

// Only v changes between the checks, so it alone causes both refusals. The time of -5 passes,
// which shows that a negative updated_at does not make a record invalid.
TEST(RecordValidation, WholeRecordNeedsVersionOne) {
  SharedRecord record{1, "user", std::string(16, 't'), -5};
  EXPECT_TRUE(is_valid_shared_record(record));
  record.v = 2;
  EXPECT_FALSE(is_valid_shared_record(record));
  record.v = 0;
  EXPECT_FALSE(is_valid_shared_record(record));
}

TEST(MakeSharedRecord, StampsTheClockAndRefusesBadTexts) {
  // The clock is read on both sides of the call, so the stamp can be checked against a range
  // without knowing the exact millisecond.
  const std::int64_t before = now_ms();
  const auto record = make_shared_record("user-1", kToken);
  const std::int64_t after = now_ms();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->v, RECORD_VERSION);
  EXPECT_EQ(record->user_id, "user-1");
  EXPECT_EQ(record->refresh_token, kToken);
  EXPECT_GE(record->updated_at, before);
  EXPECT_LE(record->updated_at, after);
  // Bad input gives an empty result instead of a record: the id is below one character, and
  // "short" has 5 characters where 16 are needed.
  EXPECT_FALSE(make_shared_record("", kToken));
  EXPECT_FALSE(make_shared_record("user-1", "short"));
}

// The whole text is compared, so the member order, the lack of white space and the unescaped slash
// are all part of the format.
TEST(SharedRecordJson, IsCompactInTheFixedOrder) {
  EXPECT_EQ(shared_record_to_json({1, "u_1", "tok+/=.~_-0123456", 1700000000123}),
            R"({"v":1,"user_id":"u_1","refresh_token":"tok+/=.~_-0123456","updated_at":1700000000123})");
  EXPECT_EQ(shared_record_to_json({1, "u", std::string(16, 'a'), -42}),
            R"({"v":1,"user_id":"u","refresh_token":"aaaaaaaaaaaaaaaa","updated_at":-42})");
  // INT64_MIN has no positive counterpart in 64 bits, so code that negated the number before
  // printing its digits would overflow here.
  EXPECT_EQ(shared_record_to_json({1, "u", std::string(16, 'a'), INT64_MIN}),
            R"({"v":1,"user_id":"u","refresh_token":"aaaaaaaaaaaaaaaa","updated_at":-9223372036854775808})");
}

TEST(SharedRecordJson, EscapesWhatAnInvalidRecordCarries) {
  EXPECT_EQ(shared_record_to_json({1, "a\"b\\c\n\x01", "", 0}),
            R"({"v":1,"user_id":"a\"b\\c\n\u0001","refresh_token":"","updated_at":0})");
}

TEST(SharedRecordJson, RoundTrips) {
  const SharedRecord record{1, "someone", kToken, 1234};
  // Comparing the optional with a plain record also fails when the parser returns nothing, so no
  // separate check is needed.
  EXPECT_EQ(parse_shared_record(shared_record_to_json(record)), record);
}

// The fragments carry no braces or commas, so a row can reorder, drop or repeat them freely.
const std::string kUser = R"("user_id":"u1")";
// Exactly 16 characters, the shortest valid token; the row token_short drops the last one to get
// 15.
const std::string kTok = R"("refresh_token":"0123456789abcdef")";

// The name becomes part of the test's name through the lambda at the end of the table, so it must
// be unique and hold only letters, digits and underscores.
struct ParseCase {
  std::string name;
  std::string text;
  std::optional<std::int64_t> updated_at;  // nullopt: no record
};

// Names the case in test listings, instead of a dump of its bytes.
[[maybe_unused]] void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseSharedRecord : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseSharedRecord, AcceptsExactlyTheStoredShapes) {
  const ParseCase& c = GetParam();
  const auto record = parse_shared_record(c.text);
  // Must be an ASSERT: it ends the test on a mismatch, so the expected time below is dereferenced
  // only when there is one.
  ASSERT_EQ(record.has_value(), c.updated_at.has_value()) << c.text;
  if (record) {
    EXPECT_EQ(record->v, 1);
    EXPECT_EQ(record->user_id, "u1");
    EXPECT_EQ(record->refresh_token, "0123456789abcdef");
    EXPECT_EQ(record->updated_at, *c.updated_at);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParseSharedRecord,
    testing::Values(
        ParseCase{"canonical", "{\"v\":1," + kUser + "," + kTok + ",\"updated_at\":7}", 7},
        ParseCase{"other_order", "{" + kTok + ",\"updated_at\":-3," + kUser + ",\"v\":1}", -3},
        ParseCase{"no_updated_at", "{\"v\":1," + kUser + "," + kTok + "}", 0},
        ParseCase{"extra_members",
                  "{\"x\":{\"a\":[1,2,{\"b\":null}]},\"v\":1," + kUser + "," + kTok +
                      ",\"y\":1.5e3,\"z\":true}",
                  0},
        ParseCase{"nested_duplicates_are_fine",
                  "{\"x\":{\"a\":1,\"a\":2},\"v\":1," + kUser + "," + kTok + "}", 0},
        ParseCase{"white_space", " \t\r\n{ \"v\" : 1 ,\n" + kUser + "," + kTok + " } \n\t\r ", 0},
        ParseCase{"escaped_names_and_values",
                  "{\"\\u0076\":1,\"user_\\u0069d\":\"\\u00751\"," + kTok + "}", 0},
        ParseCase{"updated_at_extremes_max",
                  "{\"v\":1," + kUser + "," + kTok + ",\"updated_at\":9223372036854775807}",
                  INT64_MAX},
        ParseCase{"updated_at_extremes_min",
                  "{\"v\":1," + kUser + "," + kTok + ",\"updated_at\":-9223372036854775808}",
                  INT64_MIN},
        ParseCase{"array_of_three", R"([1,"u1","0123456789abcdef"])", 0},
        ParseCase{"array_of_four", R"([1,"u1","0123456789abcdef",99])", 99},
        ParseCase{"v_twice", "{\"v\":1,\"v\":1," + kUser + "," + kTok + "}", std::nullopt},
        ParseCase{"v_twice_escaped", "{\"v\":1,\"\\u0076\":1," + kUser + "," + kTok + "}",
                  std::nullopt},
        ParseCase{"other_member_twice", "{\"x\":1,\"x\":2,\"v\":1," + kUser + "," + kTok + "}",
                  std::nullopt},
        ParseCase{"v_2", "{\"v\":2," + kUser + "," + kTok + "}", std::nullopt},
        ParseCase{"v_0", "{\"v\":0," + kUser + "," + kTok + "}", std::nullopt},
        ParseCase{"v_256", "{\"v\":256," + kUser + "," + kTok + "}", std::nullopt},
        ParseCase{"v_1_0", "{\"v\":1.0," + kUser + "," + kTok + "}", std::nullopt},
        ParseCase{"v_1e0", "{\"v\":1e0," + kUser + "," + kTok + "}", std::nullopt},
        ParseCase{"v_negative", "{\"v\":-1," + kUser + "," + kTok + "}", std::nullopt},
        ParseCase{"v_string", "{\"v\":\"1\"," + kUser + "," + kTok + "}", std::nullopt},
        ParseCase{"v_missing", "{" + kUser + "," + kTok + "}", std::nullopt},
        ParseCase{"user_missing", "{\"v\":1," + kTok + "}", std::nullopt},
        ParseCase{"token_missing", "{\"v\":1," + kUser + "}", std::nullopt},
        ParseCase{"user_number", "{\"v\":1,\"user_id\":5," + kTok + "}", std::nullopt},
        ParseCase{"user_invalid", "{\"v\":1,\"user_id\":\"a b\"," + kTok + "}", std::nullopt},
        ParseCase{"token_short",
                  "{\"v\":1," + kUser + ",\"refresh_token\":\"0123456789abcde\"}", std::nullopt},
        ParseCase{"updated_at_null", "{\"v\":1," + kUser + "," + kTok + ",\"updated_at\":null}",
                  std::nullopt},
        ParseCase{"updated_at_fraction",
                  "{\"v\":1," + kUser + "," + kTok + ",\"updated_at\":1.5}", std::nullopt},
        ParseCase{"updated_at_too_big",
                  "{\"v\":1," + kUser + "," + kTok + ",\"updated_at\":9223372036854775808}",
                  std::nullopt},
        ParseCase{"updated_at_too_small",
                  "{\"v\":1," + kUser + "," + kTok + ",\"updated_at\":-9223372036854775809}",
                  std::nullopt},
        ParseCase{"updated_at_string",
                  "{\"v\":1," + kUser + "," + kTok + ",\"updated_at\":\"7\"}", std::nullopt},
        ParseCase{"trailing_text", "{\"v\":1," + kUser + "," + kTok + "}x", std::nullopt},
        ParseCase{"two_values", "{\"v\":1," + kUser + "," + kTok + "} {}", std::nullopt},
        ParseCase{"trailing_nul", std::string("[1,\"u1\",\"0123456789abcdef\"]\0", 29),
                  std::nullopt},
        ParseCase{"form_feed", "\f[1,\"u1\",\"0123456789abcdef\"]", std::nullopt},
        ParseCase{"no_break_space", "[1,\"u1\",\"0123456789abcdef\"]\xC2\xA0", std::nullopt},
        ParseCase{"byte_order_mark", "\xEF\xBB\xBF[1,\"u1\",\"0123456789abcdef\"]", std::nullopt},
        ParseCase{"comment", "/**/[1,\"u1\",\"0123456789abcdef\"]", std::nullopt},
        ParseCase{"trailing_comma", "{\"v\":1," + kUser + "," + kTok + ",}", std::nullopt},
        ParseCase{"bad_nested_value", "{\"x\":[1,],\"v\":1," + kUser + "," + kTok + "}",
                  std::nullopt},
        ParseCase{"nested_record", "{\"v\":{\"v\":1}," + kUser + "," + kTok + "}", std::nullopt},
        ParseCase{"array_of_two", R"([1,"u1"])", std::nullopt},
        ParseCase{"array_of_five", R"([1,"u1","0123456789abcdef",99,0])", std::nullopt},
        ParseCase{"array_wrong_types", R"(["u1",1,"0123456789abcdef"])", std::nullopt},
        ParseCase{"array_null_time", R"([1,"u1","0123456789abcdef",null])", std::nullopt},
        ParseCase{"array_nested", R"([[1],"u1","0123456789abcdef"])", std::nullopt},
        ParseCase{"string_value", R"("{}")", std::nullopt},
        ParseCase{"number_value", "1", std::nullopt},
        ParseCase{"null_value", "null", std::nullopt},
        ParseCase{"empty", "", std::nullopt},
        ParseCase{"only_space", "  ", std::nullopt},
        ParseCase{"raw_newline_in_string", "{\"v\":1,\"user_id\":\"u\n1\"," + kTok + "}",
                  std::nullopt},
        ParseCase{"bad_utf8_in_skipped_string",
                  "{\"x\":\"\xFF\",\"v\":1," + kUser + "," + kTok + "}", std::nullopt},
        ParseCase{"unclosed", "{\"v\":1," + kUser + "," + kTok, std::nullopt}),
    [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

}  // namespace
}  // namespace shared_signin
