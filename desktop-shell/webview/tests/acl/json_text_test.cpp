// The JSON reader of command arguments: what it reads, what it refuses and
// with which text, lone surrogates, and nesting.
#include <gtest/gtest.h>

#include "commands/json_text.h"

namespace webview::detail {
namespace {

using nlohmann::json;

Result<json> read(std::string text) { return read_json_text(text); }

std::string nested(int depth, std::string_view inner = "") {
    return std::string(depth, '[') + std::string(inner) + std::string(depth, ']');
}

TEST(JsonText, ReadsWhatAJsonReaderReads) {
    const char* texts[] = {
        R"({"text":"hi","rate":1.5,"n":7,"neg":-5,"big":9007199254740991,"t":true,"f":false,"z":null})",
        R"({"nested":{"list":[1,"two",[3],{"four":4}],"empty":{},"none":[]}})",
        R"({"unicode":"\u062a\u0633\u062a \ud83d\ude00","escapes":"a\"b\\c\n\t\/"})",
        R"([1,2.25,-0.5,1e21,18446744073709551615,-9223372036854775808])",
        R"(  "just a string"  )",
        R"(42)",
        R"(null)",
    };
    for (const char* text : texts) {
        auto value = read(text);
        ASSERT_TRUE(value) << text;
        EXPECT_EQ(value->dump(), json::parse(text).dump()) << text;
    }
}

TEST(JsonText, KeepsIntegersIntegers) {
    auto value = read(R"({"u":5,"i":-5,"f":1.5,"zero":0,"whole":2.0,"exp":1e3,"huge":36893488147419103000})");
    ASSERT_TRUE(value);
    EXPECT_TRUE((*value)["u"].is_number_unsigned());
    EXPECT_TRUE((*value)["i"].is_number_integer());
    EXPECT_FALSE((*value)["i"].is_number_unsigned());
    EXPECT_TRUE((*value)["f"].is_number_float());
    EXPECT_TRUE((*value)["zero"].is_number_unsigned());
    EXPECT_EQ((*value)["whole"], json(2u));
    EXPECT_EQ((*value)["exp"], json(1000u));
    // Beyond 64 bits (as JavaScript writes 2 ** 65): a double, not a refusal.
    EXPECT_TRUE((*value)["huge"].is_number_float());
    EXPECT_EQ((*value)["huge"].get<double>(), 36893488147419103000.0);
}

TEST(JsonText, TheLastOfTwoEqualKeysWins) {
    EXPECT_EQ(read(R"({"a":1,"a":2})")->dump(), R"({"a":2})");
}

TEST(JsonText, RefusesWhatIsNotJson) {
    for (const char* text : {"", " ", "{", "{'a':1}", "[1,]", "undefined", "{\"a\":1} x", "NaN", "\"x\\q\"",
                             "\"\xff\"", "[01]", "{\"a\" 1}"}) {
        auto value = read(text);
        ASSERT_FALSE(value) << text;
        EXPECT_EQ(value.error().message, "the command arguments are not valid JSON") << text;
    }
    // The reader recovers after a refusal.
    EXPECT_EQ(read("[true]")->dump(), "[true]");
}

TEST(JsonText, ReadsALargeStringWhole) {
    std::string big(1 << 20, 'x');
    big[12345] = '\n';
    auto value = read(json{{"data", big}}.dump());
    ASSERT_TRUE(value);
    EXPECT_EQ((*value)["data"].get_ref<const std::string&>(), big);
    // And a small one after it, with the parser's buffers grown and trimmed.
    EXPECT_EQ(read(R"({"a":"b"})")->dump(), R"({"a":"b"})");
}

TEST(JsonText, ReplacesEachLoneSurrogateAndKeepsTheRest) {
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        const char* text;
        std::string expected;
    } cases[] = {
        {R"("a\ud800b")", "a" + fffd + "b"},
        {R"("a\udc00b")", "a" + fffd + "b"},
        {R"("\ud800\ud800")", fffd + fffd},
        {R"("\udbff")", fffd},
        {R"("\ud800\ud83d\ude00z")", fffd + "\xF0\x9F\x98\x80z"},
        {R"("\ude00\ud83d")", fffd + fffd},
        {R"("\\ud800")", "\\ud800"},  // an escaped backslash, no escape
        {R"("x\u0041\ud800")", "xA" + fffd},
    };
    for (const Case& c : cases) {
        auto value = read(c.text);
        ASSERT_TRUE(value) << c.text;
        EXPECT_EQ(value->get<std::string>(), c.expected) << c.text;
    }
    // In keys, in nested values, and beside a number only the slow reader
    // takes, before or after it.
    for (const char* text : {R"({"k\ud800":[{"v":"\udfff!"}],"n":36893488147419103000})",
                             R"({"n":36893488147419103000,"k\ud800":[{"v":"\udfff!"}]})"}) {
        auto value = read(text);
        ASSERT_TRUE(value) << text;
        EXPECT_EQ((*value)["k" + fffd][0]["v"], fffd + "!") << text;
        EXPECT_EQ((*value)["n"].get<double>(), 36893488147419103000.0) << text;
    }
    // A NUL character is text like any other.
    EXPECT_EQ(read(R"("a\u0000b")")->get<std::string>(), std::string("a\0b", 3));
}

TEST(JsonText, SurrogateRewritingKeepsTheLength) {
    std::string text = R"(["\ud800", "\uDC00x", "ok\ud83d\ude00", "\\udc00"])";
    const std::size_t length = text.size();
    EXPECT_TRUE(replace_lone_surrogate_escapes(text));
    EXPECT_EQ(text.size(), length);
    EXPECT_EQ(text, R"(["\ufffd", "\ufffdx", "ok\ud83d\ude00", "\\udc00"])");
    EXPECT_FALSE(replace_lone_surrogate_escapes(text));
}

TEST(JsonText, RefusesDeepNestingWithAReasonThatSaysSo) {
    const std::string too_deep = "the command arguments are nested more than 512 levels deep";
    EXPECT_EQ(args_too_deep_text(), too_deep);
    EXPECT_TRUE(read(nested(512)));
    EXPECT_TRUE(read(nested(512, "1")));
    EXPECT_TRUE(read("{\"a\":" + nested(511) + "}"));
    for (const std::string& text : {nested(513), nested(5000), nested(1000000), "{\"a\":" + nested(512) + "}",
                                    // The slow reader (a number beyond 64 bits) draws the same line.
                                    nested(513, "36893488147419103000"), nested(5000, "\"\\ud800\"")}) {
        auto value = read(text);
        ASSERT_FALSE(value) << text.size();
        EXPECT_EQ(value.error().message, too_deep) << text.size();
    }
    auto deepest = read(nested(512, "36893488147419103000"));
    EXPECT_TRUE(deepest) << (deepest ? "" : deepest.error().message);
}

}  // namespace
}  // namespace webview::detail
