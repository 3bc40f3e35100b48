// Reading script messages from JavaScript values, as a page posts them
// (made in js/script_message_cases.js): page strings whole, the arguments in
// each form the page API sends, and refusals with texts that say what is
// wrong.
#include <gtest/gtest.h>

#include <string>

#include "gobject_ptr.h"
#include "script_message_args.h"
#include "webview_test_script_message_cases_js.h"

namespace webview::detail {
namespace {

using nlohmann::json;

const std::string kFffd = "\xEF\xBF\xBD";

class ScriptMessage : public testing::Test {
protected:
    void SetUp() override {
        const std::string script(embedded::webview_test_script_message_cases_js_text());
        cases_ = GObjectPtr<JSCValue>::adopt(jsc_context_evaluate(context_.get(), script.c_str(), -1));
        ASSERT_TRUE(jsc_value_is_object(cases_.get()));
    }

    static GObjectPtr<JSCValue> member(JSCValue* object, const char* name) {
        return GObjectPtr<JSCValue>::adopt(jsc_value_object_get_property(object, name));
    }
    static GObjectPtr<JSCValue> element(JSCValue* array, unsigned index) {
        return GObjectPtr<JSCValue>::adopt(jsc_value_object_get_property_at_index(array, index));
    }
    static unsigned length(JSCValue* array) {
        return static_cast<unsigned>(jsc_value_to_int32(member(array, "length").get()));
    }
    // The case `group`.`name`, or the group itself.
    GObjectPtr<JSCValue> at(const char* group, const char* name = nullptr) {
        auto members = member(cases_.get(), group);
        return name ? member(members.get(), name) : std::move(members);
    }

    std::string text(const char* name) { return page_string(at("strings", name).get()); }

    json json_args(const char* name) {
        Result<InvokeBody> body = message_args(at("read", name).get());
        EXPECT_TRUE(body) << name << ": " << (body ? "" : body.error().message);
        if (!body) return nullptr;
        const auto* value = std::get_if<json>(&body.value());
        EXPECT_NE(value, nullptr) << name;
        return value ? *value : json();
    }

private:
    GObjectPtr<JSCContext> context_ = GObjectPtr<JSCContext>::adopt(jsc_context_new());
    GObjectPtr<JSCValue> cases_;
};

TEST_F(ScriptMessage, PageStringsArriveWhole) {
    struct Case {
        const char* name;
        std::string expected;
    } cases[] = {
        {"plain", "plain"},
        {"empty", ""},
        {"mixed", "\xC3\xA9\xD8\xAA\xE2\x82\xAC\xF0\x9F\x98\x80!"},
        {"loneHigh", "a" + kFffd + "b"},
        {"loneLowAtEnd", "a" + kFffd},
        {"swappedPair", kFffd + kFffd},
        {"nul", std::string("a\0b", 3)},
        {"onlyNul", std::string(1, '\0')},
        {"largeLone", kFffd + std::string(100000, 'y')},
        {"notAString", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(text(c.name), c.expected) << c.name;
}

TEST_F(ScriptMessage, ALoneSurrogateIsFoundAfterAnyMixOfCharacters) {
    // Characters of every UTF-8 length before it, at every offset within a
    // block of eight bytes and over many blocks, so that no miscount can
    // pass for a whole text.
    const std::string mix = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // a é € 😀
    GObjectPtr<JSCValue> mixes = at("mixes");
    unsigned index = 0;
    for (int repeats : {9, 500}) {
        for (int prefix = 0; prefix < 16; ++prefix, ++index) {
            std::string expected(static_cast<std::size_t>(prefix), 'x');
            for (int i = 0; i < repeats; ++i) expected += mix;
            EXPECT_EQ(page_string(element(mixes.get(), index).get()), expected + kFffd + "z") << prefix << " " << repeats;
        }
    }
    EXPECT_EQ(index, length(mixes.get()));
}

TEST_F(ScriptMessage, ReadsEachFormOfArguments) {
    EXPECT_EQ(json_args("json"), json({{"a", 1u}, {"s", "x" + kFffd}, {"n", {true, nullptr}}}));
    // Large strings beside the text, a lone surrogate and a "__proto__" key among them.
    EXPECT_EQ(json_args("largeStrings"), json({{"a", 1u},
                                               {"data", std::string(70000, 'y') + kFffd},
                                               {"__proto__", "p"},
                                               {"k" + kFffd, ""}}));
    // A value, read as its JSON text.
    EXPECT_EQ(json_args("value"), json({{"a", {1u, "b" + kFffd}}, {"f", 1.5}}));
    EXPECT_EQ(json_args("stringValue"), json("text"));
    EXPECT_EQ(json_args("none"), json::object());

    Result<InvokeBody> bytes = message_args(at("read", "bytes").get());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::get<std::vector<std::uint8_t>>(bytes.value()), (std::vector<std::uint8_t>{0, 1, 254, 255}));
}

TEST_F(ScriptMessage, RefusesMalformedArgumentsSayingWhy) {
    struct Case {
        const char* group;
        std::string expected;
    } cases[] = {
        {"notJson", "the command arguments are not valid JSON"},
        {"notBytes", "the command arguments are not bytes"},
        {"badStrings", "the command arguments' strings are malformed"},
        {"tooDeep", "the command arguments are nested more than 512 levels deep"},
    };
    for (const Case& c : cases) {
        GObjectPtr<JSCValue> messages = at("refused", c.group);
        ASSERT_GT(length(messages.get()), 0u) << c.group;
        for (unsigned i = 0; i < length(messages.get()); ++i) {
            Result<InvokeBody> body = message_args(element(messages.get(), i).get());
            ASSERT_FALSE(body) << c.group << "[" << i << "]";
            EXPECT_EQ(body.error().message, c.expected) << c.group << "[" << i << "]";
        }
    }
}

}  // namespace
}  // namespace webview::detail
