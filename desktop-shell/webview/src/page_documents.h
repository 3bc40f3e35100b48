// What a window knows of the documents that its webview shows: the ids of
// the calls that arrived, so that none runs twice, and the events that each
// document listens to. Both are bounded; a page cannot grow them further.
// Main thread only.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "webview/result.h"

namespace webview::detail {

// How long a call id or a document token that a page sends may be.
inline constexpr std::size_t kMaxPageTokenLength = 64;

// The most recent call ids of one window.
class RecentCallIds {
public:
    static constexpr std::size_t kLimit = 4096;

    // True when `id` is new (it is then remembered); false for a repeat.
    bool claim(std::string_view id);

private:
    std::unordered_set<std::string> ids_;
    std::deque<std::string> order_;  // oldest first
};

// The event listeners that the documents of one window registered with the
// listen command: for each (document token, event name), how many.
class PageListeners {
public:
    static constexpr std::size_t kLimit = 512;  // distinct (document, event) pairs

    Status add(const std::string& document, const std::string& event);
    void remove(const std::string& document, const std::string& event);
    // A new document replaced the old ones: their listeners are gone.
    void clear() { counts_.clear(); }
    // The documents that listen to `event`.
    std::vector<std::string> documents_for(std::string_view event) const;

private:
    std::map<std::pair<std::string, std::string>, std::size_t> counts_;
};

}  // namespace webview::detail
