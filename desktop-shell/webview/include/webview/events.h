// Events: named JSON messages that the application emits to pages and to
// native listeners.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace webview {

using ListenerId = std::uint64_t;

struct Event {
    std::string name;
    nlohmann::ordered_json payload;  // members in the order they were inserted
    std::uint64_t id = 0;  // unique per emission
};

using EventHandler = std::function<void(const Event&)>;

// Event names that pages may use: non-empty, of ASCII letters, digits and
// "-", "/", ":", "_" ("app://update-progress").
bool is_valid_event_name(std::string_view name);

}  // namespace webview
