/*
 * Checks the scripts that are generated as text for the page. Values enter a template as JSON in
 * place of named placeholders, and the bridge, settle, event and private world scripts are
 * searched for the exact text they must contain. Nothing is executed here, so a change in spacing
 * or argument order inside a template can fail a test.
 */
#include "page_scripts.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "webview/page_api.h"

namespace webview::detail {
namespace {

TEST(RenderScript, SubstitutesJsonValuesInOnePass) {
    // A value that contains another placeholder's name stays as it is.
    EXPECT_EQ(render_script("f(__A__, __B__, __A__)", {{"__A__", "__B__"}, {"__B__", 2}}),
              R"(f("__B__", 2, "__B__"))");
}

TEST(RenderScript, WritesValuesAsJson) {
    // The quote and the newline are escaped, while "</script>" passes through unchanged.
    EXPECT_EQ(render_script("x = __V__;", {{"__V__", {{"s", "a\"</script>\n"}}}}),
              R"(x = {"s":"a\"</script>\n"};)");
    // Invalid UTF-8 in a value is replaced rather than failing.
    EXPECT_EQ(render_script("__V__", {{"__V__", std::string("a\xff")}}), "\"a\xEF\xBF\xBD\"");
}

TEST(RenderScript, RefusesATemplateWithoutThePlaceholder) {
    // A value whose placeholder is absent throws, so a renamed placeholder cannot go unnoticed.
    EXPECT_THROW(render_script("nothing here", {{"__V__", 1}}), std::logic_error);
}

TEST(BridgeScript, CarriesTheRunValues) {
    const std::string script = make_bridge_script("0123456789abcdefghij");
    EXPECT_NE(script.find(R"("0123456789abcdefghij")"), std::string::npos);
    EXPECT_NE(script.find(R"("linux")"), std::string::npos);
    EXPECT_NE(script.find(R"("plugin:__channel|fetch")"), std::string::npos);
    // The placeholder names must be gone, which shows that the values replaced them.
    EXPECT_EQ(script.find("__INVOKE_KEY__"), std::string::npos);
    EXPECT_EQ(script.find("__OS_NAME__"), std::string::npos);
}

TEST(PageApiScript, DefinesTheGlobal) {
    EXPECT_NE(page_api_script().find("__DESKTOP_SHELL__"), std::string_view::npos);
}

TEST(SettleScript, CarriesTheAnswerForOneDocument) {
    const std::string script = make_settle_script("d0c", 42, false, "no such thing", false);
    EXPECT_NE(script.find(R"(settle("d0c", 42, false, "no such thing", false))"), std::string::npos);
}

TEST(EventScript, NamesTheListeningDocuments) {
    // ordered_json writes its keys in insertion order, and the search below relies on "event"
    // coming before "id".
    const std::string script = make_event_script(nlohmann::ordered_json{{"event", "e"}, {"id", 1}}, {"a", "b"});
    EXPECT_NE(script.find(R"(deliver(["a","b"], {"event":"e","id":1}))"), std::string::npos);
}

TEST(PrivateWorldScript, UsesTheSameChannelEventsAsTheBridge) {
    const std::string world = make_private_world_script();
    const std::string bridge = make_bridge_script("0123456789abcdefghij");
    // The two scripts meet only through these event names, so renaming one in a single script
    // would cut the channel between them.
    for (const char* name : {"desktop-shell:post", "desktop-shell:hello", "desktop-shell:token"}) {
        EXPECT_NE(world.find(name), std::string::npos) << name;
        EXPECT_NE(bridge.find(name), std::string::npos) << name;
    }
    EXPECT_NE(world.find(R"(messageHandlers["desktopShellIpc"])"), std::string::npos);
    // The native message handler is named in the private world alone; the bridge must not mention
    // it.
    EXPECT_EQ(bridge.find("messageHandlers"), std::string::npos);
}

}  // namespace
}  // namespace webview::detail
