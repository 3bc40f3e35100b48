/*
 * Checks the writer of double-quoted JavaScript string literals in two ways over one table: the
 * text must give exactly the listed literal, and JavaScriptCore must evaluate that literal to the
 * text again. Both tests run on the same rows, so a new row is checked for its spelling and for
 * its meaning at once. A last test covers the main window's start-up script, which puts two such
 * literals in front of the page's own script.
 */
#include "quoted_literal.h"

#include <gtest/gtest.h>

#include <ostream>
#include <jsc/jsc.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace shell {
namespace {

using namespace std::string_literals;

struct Case {
    const char* name;
    std::string text;
    std::string literal;
    // The invalid_utf8 row needs it: its byte 0xff is already U+FFFD in the literal, so the engine
    // can't give the byte back.
    std::optional<std::string> read_back = std::nullopt;  // when not `text` itself
};

// Names the case in test listings, instead of a dump of its bytes.
[[maybe_unused]] void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class QuotedLiteral : public testing::TestWithParam<Case> {};

TEST_P(QuotedLiteral, WritesTheExactText) { EXPECT_EQ(quoted_literal(GetParam().text), GetParam().literal); }

// The page's JavaScript engine reads every literal back as the original text.
TEST_P(QuotedLiteral, ReadsBackAsTheOriginalText) {
    const Case& c = GetParam();
    JSCContext* context = jsc_context_new();
    const std::string literal = quoted_literal(c.text);
    JSCValue* value = jsc_context_evaluate(context, literal.data(), static_cast<gssize>(literal.size()));
    ASSERT_TRUE(jsc_value_is_string(value)) << literal;
    // Compared by way of JSON, which writes a NUL as an escape. A plain C string from the engine
    // would end at it, and the "nul" row would read back as "a".
    char* json = jsc_value_to_json(value, 0);
    EXPECT_EQ(nlohmann::json::parse(json).get<std::string>(), c.read_back.value_or(c.text)) << literal;
    g_free(json);
    g_object_unref(value);
    g_object_unref(context);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuotedLiteral,
    testing::Values(Case{"empty", "", R"("")"},
                    Case{"plain", "https://app.movek.ir/app/kavels?a=1&b=2", R"("https://app.movek.ir/app/kavels?a=1&b=2")"},
                    Case{"quote_and_backslash", R"(a"b\c)", R"("a\"b\\c")"},
                    Case{"single_quote_as_is", "it's", R"("it's")"},
                    Case{"tab_cr_lf", "\t\r\n", R"("\t\r\n")"},
                    Case{"nul", "a\0b"s, R"("a\0b")"},
                    Case{"nul_before_digit", "\0"s "1", R"("\u{0}1")"},
                    Case{"controls", "\x01\x1f\x7f", R"("\u{1}\u{1f}\u{7f}")"},
                    Case{"persian_letters", "سلام", "\"سلام\""},
                    Case{"combining_mark", "e\u0301", R"("e\u{301}")"},
                    Case{"no_break_space", "a\u00a0b", R"("a\u{a0}b")"},
                    Case{"line_separator", "\u2028\u2029", R"("\u{2028}\u{2029}")"},
                    Case{"zero_width_joiner", "\u200d", R"("\u{200d}")"},
                    Case{"outside_the_bmp", "\U0001F600", "\"\U0001F600\""},
                    Case{"unassigned", "\U000E0080", R"("\u{e0080}")"},
                    Case{"invalid_utf8", "a\xff", "\"a\uFFFD\"", "a\uFFFD"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(MainWindowScript, HoldsBothGlobalsThenThePageScript) {
    EXPECT_EQ(main_window_init_script("https://h/\"x", "fa", "page();"),
              "window.__MV_PANEL_URL=\"https://h/\\\"x\";\nwindow.__MV_BOOT_LANG=\"fa\";\npage();");
    // The leading blank stays, as the address is quoted and not trimmed. An empty page script
    // leaves just the two assignments, each with its line feed.
    EXPECT_EQ(main_window_init_script(" https://h/", "", ""),
              "window.__MV_PANEL_URL=\" https://h/\";\nwindow.__MV_BOOT_LANG=\"\";\n");
}

}  // namespace
}  // namespace shell
