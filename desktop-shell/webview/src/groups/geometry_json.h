// The JSON forms of sizes, positions and monitors that the built-in window
// and webview queries answer (physical pixels).
#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "webview/geometry.h"

namespace webview::detail {

// Each inner pair becomes a key and its value: 800 by 600 gives {"width": 800, "height": 600}.
inline nlohmann::json to_json(const PhysicalSize& size) { return {{"width", size.width}, {"height", size.height}}; }
inline nlohmann::json to_json(const PhysicalPosition& at) { return {{"x", at.x}, {"y", at.y}}; }

inline nlohmann::json to_json(const Monitor& monitor) {
    return {{"name", monitor.name},
            {"position", to_json(monitor.position)},
            {"size", to_json(monitor.size)},
            {"workArea", {{"position", to_json(monitor.work_area_position)}, {"size", to_json(monitor.work_area_size)}}},
            {"scaleFactor", monitor.scale_factor}};
}

// An empty optional becomes JSON null, so a page can tell "no monitor" from a failed query, which
// rejects the call.
inline nlohmann::json to_json(const std::optional<Monitor>& monitor) {
    return monitor ? to_json(*monitor) : nlohmann::json(nullptr);
}

inline nlohmann::json to_json(const std::vector<Monitor>& monitors) {
    // Made an array from the start, so that an empty vector answers [] and not null.
    nlohmann::json list = nlohmann::json::array();
    for (const Monitor& monitor : monitors) list.push_back(to_json(monitor));
    return list;
}

// Anything but Theme::Dark answers "light".
inline nlohmann::json to_json(Theme theme) { return theme == Theme::Dark ? "dark" : "light"; }

}  // namespace webview::detail
