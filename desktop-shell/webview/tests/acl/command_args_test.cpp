#include <gtest/gtest.h>

#include <ostream>

#include "webview/command_args.h"

namespace webview {
namespace {

using nlohmann::json;

constexpr ArgSpec kSpecs[] = {{"s", ArgType::String, true},
                              {"n", ArgType::U64},
                              {"f", ArgType::F32},
                              {"d", ArgType::F64},
                              {"list", ArgType::StringList}};

std::string error_of(const InvokeBody& body) {
    auto args = decode_command_args("cmd", body, kSpecs);
    return args ? "" : args.error().message;
}

TEST(CommandArgs, DecodesEveryType) {
    auto args = decode_command_args(
        "cmd", json{{"s", "x"}, {"n", 7}, {"f", 1.25}, {"d", -2}, {"list", {"a", "b"}}, {"extra", 1}}, kSpecs);
    ASSERT_TRUE(args);
    EXPECT_EQ(*args->string("s"), "x");
    EXPECT_EQ(args->u64("n"), 7u);
    EXPECT_EQ(args->f32("f"), 1.25f);
    EXPECT_EQ(args->f64("d"), -2.0);
    EXPECT_EQ(*args->strings("list"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(args->string("missing"), nullptr);
}

TEST(CommandArgs, LeavesAbsentAndNullOptionalKeysUnset) {
    auto args = decode_command_args("cmd", json{{"s", ""}, {"n", nullptr}, {"f", nullptr}}, kSpecs);
    ASSERT_TRUE(args);
    EXPECT_EQ(*args->string("s"), "");
    EXPECT_FALSE(args->u64("n"));
    EXPECT_FALSE(args->f32("f"));
    EXPECT_EQ(args->strings("list"), nullptr);
}

struct ErrorCase {
    json body;
    const char* error;
};

void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.body.dump(); }

class CommandArgErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(CommandArgErrors, NameTheKeyAndTheReason) { EXPECT_EQ(error_of(GetParam().body), GetParam().error); }

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandArgErrors,
    testing::Values(
        ErrorCase{json::object(), "invalid args `s` for command `cmd`: command cmd missing required key s"},
        ErrorCase{json(nullptr), "invalid args `s` for command `cmd`: command cmd missing required key s"},
        ErrorCase{json{{"s", nullptr}}, "invalid args `s` for command `cmd`: invalid type: null, expected a string"},
        ErrorCase{json{{"s", "quote\"d"}, {"n", "1"}},
                  "invalid args `n` for command `cmd`: invalid type: string \"1\", expected u64"},
        ErrorCase{json{{"s", "x"}, {"n", -1}}, "invalid args `n` for command `cmd`: invalid value: integer `-1`, expected u64"},
        ErrorCase{json{{"s", "x"}, {"n", 2.0}},
                  "invalid args `n` for command `cmd`: invalid type: floating point `2.0`, expected u64"},
        ErrorCase{json{{"s", "x"}, {"f", false}},
                  "invalid args `f` for command `cmd`: invalid type: boolean `false`, expected f32"},
        ErrorCase{json{{"s", "x"}, {"d", json::array()}}, "invalid args `d` for command `cmd`: invalid type: sequence, expected f64"},
        ErrorCase{json{{"s", "x"}, {"list", "a"}},
                  "invalid args `list` for command `cmd`: invalid type: string \"a\", expected a sequence"},
        ErrorCase{json{{"s", "x"}, {"list", {"a", 1}}},
                  "invalid args `list` for command `cmd`: invalid type: integer `1`, expected a string"},
        // The first failing key decides.
        ErrorCase{json{{"n", -1}}, "invalid args `s` for command `cmd`: command cmd missing required key s"}));

TEST(CommandArgs, RefuseKeysOfABytesPayload) {
    EXPECT_EQ(error_of(std::vector<std::uint8_t>{1}),
              "invalid args `s` for command `cmd`: command cmd expected a value for key s but the IPC call used a "
              "bytes payload");
    EXPECT_TRUE(decode_command_args("cmd", std::vector<std::uint8_t>{}, {}));
}

TEST(CommandArgs, DescribeStringsAsJson) {
    EXPECT_EQ(describe_json_value("a\"b\n"), "string \"a\\\"b\\n\"");
    EXPECT_EQ(describe_json_value(json::object()), "map");
    EXPECT_EQ(describe_json_value(18446744073709551615ull), "integer `18446744073709551615`");
}

}  // namespace
}  // namespace webview
