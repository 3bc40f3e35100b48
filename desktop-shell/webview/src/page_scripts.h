// The layer's own page scripts, made from the embedded .js templates.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace webview::detail {

inline constexpr std::string_view kIpcScheme = "ipc";
inline constexpr std::string_view kIpcEndpoint = "ipc://localhost/";
inline constexpr std::string_view kLocalScheme = "app";
inline constexpr std::string_view kLocalHost = "localhost";
inline constexpr std::string_view kMessageHandlerName = "desktopShellIpc";
// The script world of the layer's own in every main frame; the message
// handler exists there only.
inline constexpr std::string_view kPrivateWorld = "desktop-shell-private";

// The private world's script, made once per run.
std::string make_private_world_script();

// Replaces each placeholder of `script` with its JSON value (JSON is valid
// page script). Every placeholder must occur in the template.
std::string render_script(std::string_view script,
                          const std::vector<std::pair<std::string_view, nlohmann::json>>& values);
// The same with values already written as JSON text.
std::string render_script_texts(std::string_view script,
                                const std::vector<std::pair<std::string_view, std::string>>& values);

// JSON text that never fails on invalid UTF-8 (it is replaced).
std::string to_json_text(const nlohmann::json& value);

// The script that answers one script-message command of `document`.
std::string make_settle_script(std::string_view document, std::uint64_t callback, bool ok,
                               const nlohmann::json& value, bool bytes);
// The script that hands one event to the listening `documents` of a page;
// members keep their order.
std::string make_event_script(const nlohmann::ordered_json& event, const std::vector<std::string>& documents);

}  // namespace webview::detail
