/*
 * Fills embedded JavaScript templates and returns the script text. Values are first written as
 * JSON, which serves as JavaScript source, and render_script_texts then puts them in place of the
 * placeholders. The make_ functions choose the template and the values, while page_api_script
 * returns its text unchanged.
 */
#include "page_scripts.h"

#include <algorithm>
#include <stdexcept>

#include "webview/page_api.h"
#include "webview_bridge_js.h"
#include "webview_emit_js.h"
#include "webview_page_api_js.h"
#include "webview_private_world_js.h"
#include "webview_settle_js.h"

namespace webview {

namespace detail {

namespace {

// The DOM event names of the page API and the private world, alike in both.
nlohmann::json channel_events() {
    return {{"post", "desktop-shell:post"}, {"hello", "desktop-shell:hello"}, {"token", "desktop-shell:token"}};
}

}  // namespace

// Writes compact text and keeps non-ASCII characters. Invalid UTF-8 becomes the replacement
// character, where the default handler would throw.
std::string to_json_text(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string render_script(std::string_view script,
                          const std::vector<std::pair<std::string_view, nlohmann::json>>& values) {
    std::vector<std::pair<std::string_view, std::string>> texts;
    for (const auto& [placeholder, value] : values) texts.emplace_back(placeholder, to_json_text(value));
    return render_script_texts(script, texts);
}

// Takes values that are already source text and inserts them as they are; render_script is the way
// in for JSON values. A placeholder may occur several times.
std::string render_script_texts(std::string_view script,
                                const std::vector<std::pair<std::string_view, std::string>>& values) {
    std::vector<std::string_view> replacements;
    for (const auto& [placeholder, text] : values) {
        // A missing placeholder means that template and caller disagree, so this throws before any
        // output is built.
        if (script.find(placeholder) == std::string_view::npos) {
            throw std::logic_error("page script lacks " + std::string(placeholder));
        }
        // Only a view: the text itself stays in `values`, which outlives the loop.
        replacements.push_back(text);
    }
    // One pass over the template, so a value is never scanned for placeholders.
    std::string text;
    std::size_t at = 0;
    while (at < script.size()) {
        std::size_t next = std::string_view::npos, which = 0;
        // Finds the nearest placeholder from `at` on. In "f(__A__,__B__)" with 1 and 2, the first
        // turn appends "f(" and "1" and goes on at 7, the second appends "," and "2" and goes on
        // at 13, and the tail ")" completes "f(1,2)". On a tie the entry listed first wins.
        for (std::size_t i = 0; i < values.size(); ++i) {
            std::size_t found = script.find(values[i].first, at);
            if (found < next) next = found, which = i;
        }
        if (next == std::string_view::npos) break;
        text.append(script.substr(at, next - at)).append(replacements[which]);
        at = next + values[which].first.size();
    }
    // Copies what follows the last placeholder; this is empty when the template ends with one.
    text.append(script.substr(std::min(at, script.size())));
    return text;
}

std::string make_private_world_script() {
    return render_script(embedded::webview_private_world_js_text(),
                         {{"__CHANNEL_EVENTS__", channel_events()}, {"__MESSAGE_HANDLER__", kMessageHandlerName}});
}

// `value` may come from a command and contain text such as "__BYTES__"; the single pass leaves it
// as data.
std::string make_settle_script(std::string_view document, std::uint64_t callback, bool ok,
                               const nlohmann::json& value, bool bytes) {
    return render_script(embedded::webview_settle_js_text(), {{"__DOCUMENT__", document},
                                                              {"__CALLBACK__", callback},
                                                              {"__OK__", ok},
                                                              {"__VALUE__", value},
                                                              {"__BYTES__", bytes}});
}

std::string make_event_script(const nlohmann::ordered_json& event, const std::vector<std::string>& documents) {
    // Dumped here because to_json_text takes a plain json, which would sort the keys and lose the
    // event's order. The finished text therefore goes to render_script_texts.
    const std::string text = event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return render_script_texts(embedded::webview_emit_js_text(),
                               {{"__DOCUMENTS__", to_json_text(documents)}, {"__EVENT__", text}});
}

}  // namespace detail

std::string_view page_api_script() { return embedded::webview_page_api_js_text(); }

// Strings, the key included, are inserted with their JSON quotes and escapes, so each placeholder
// becomes a complete literal.
std::string make_bridge_script(std::string_view invoke_key) {
    return detail::render_script(embedded::webview_bridge_js_text(),
                                 {{"__OS_NAME__", kOsName},
                                  {"__INVOKE_KEY__", invoke_key},
                                  {"__CHANNEL_FETCH_COMMAND__", kChannelFetchCommand},
                                  {"__IPC_ENDPOINT__", detail::kIpcEndpoint},
                                  {"__IPC_SCHEME__", detail::kIpcScheme},
                                  {"__CHANNEL_EVENTS__", detail::channel_events()}});
}

}  // namespace webview
