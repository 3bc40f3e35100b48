// Command arguments read through JavaScriptCore give the same JSON values as
// a JSON reader, for every kind of value.
#include <gtest/gtest.h>

#include "commands/js_value_json.h"

namespace webview::detail {
namespace {

using nlohmann::json;

TEST(JsValueJson, ReadsWhatAJsonReaderReads) {
    const char* texts[] = {
        R"({"text":"hi","rate":1.5,"n":7,"neg":-5,"big":9007199254740991,"t":true,"f":false,"z":null})",
        R"({"nested":{"list":[1,"two",[3],{"four":4}],"empty":{},"none":[]}})",
        R"({"unicode":"\u062a\u0633\u062a \ud83d\ude00","escapes":"a\"b\\c\n\t"})",
        R"([1,2.25,-0.5,1e21])",
        R"("just a string")",
        R"(42)",
        R"(null)",
    };
    for (const char* text : texts) {
        auto read = parse_json_text(text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(*read, json::parse(text)) << text;
        EXPECT_EQ(read->dump(), json::parse(text).dump()) << text;
    }
}

TEST(JsValueJson, KeepsIntegersIntegers) {
    auto read = parse_json_text(R"({"u":5,"i":-5,"f":1.5,"zero":0})");
    ASSERT_TRUE(read);
    EXPECT_TRUE((*read)["u"].is_number_unsigned());
    EXPECT_TRUE((*read)["i"].is_number_integer());
    EXPECT_FALSE((*read)["i"].is_number_unsigned());
    EXPECT_TRUE((*read)["f"].is_number_float());
    EXPECT_TRUE((*read)["zero"].is_number_unsigned());
}

TEST(JsValueJson, RefusesWhatIsNotJson) {
    for (const char* text : {"", "{", "{'a':1}", "[1,]", "undefined", "{\"a\":1} x", "NaN"}) {
        EXPECT_FALSE(parse_json_text(text)) << text;
    }
    // The reader recovers after a refusal.
    EXPECT_EQ(parse_json_text("[true]"), json::parse("[true]"));
}

TEST(JsValueJson, ReadsALargeStringWhole) {
    const std::string big(1 << 20, 'x');
    auto read = parse_json_text(json{{"data", big}}.dump());
    ASSERT_TRUE(read);
    EXPECT_EQ((*read)["data"].get_ref<const std::string&>(), big);
}

TEST(JsValueJson, RefusesNestingBeyondTheLimit) {
    const std::string deep = std::string(600, '[') + std::string(600, ']');
    EXPECT_FALSE(parse_json_text(deep));
    const std::string fine = std::string(100, '[') + std::string(100, ']');
    EXPECT_TRUE(parse_json_text(fine));
}

}  // namespace
}  // namespace webview::detail
