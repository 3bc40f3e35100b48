/*
 * Keeps the bounded records of call ids and event listeners for a window's documents.
 */
#include "page_documents.h"

namespace webview::detail {

bool RecentCallIds::claim(std::string_view id) {
    std::string key(id);
    if (ids_.contains(key)) return false;
    // The set and the queue hold the same ids. At 4096 the oldest leaves both, and that id would
    // then count as new again.
    if (order_.size() == kLimit) {
        ids_.erase(order_.front());
        order_.pop_front();
    }
    ids_.insert(key);
    order_.push_back(std::move(key));
    return true;
}

Status PageListeners::add(const std::string& document, const std::string& event) {
    auto key = std::make_pair(document, event);
    // A known pair only raises its count, so this works even when the table is full. Two adds need
    // two removes.
    if (auto it = counts_.find(key); it != counts_.end()) {
        ++it->second;
        return {};
    }
    if (counts_.size() >= kLimit) return Error{"too many event listeners in this window"};
    counts_.emplace(std::move(key), 1);
    return {};
}

void PageListeners::remove(const std::string& document, const std::string& event) {
    auto it = counts_.find(std::make_pair(document, event));
    // Removing an unknown pair does nothing.
    if (it == counts_.end()) return;
    if (--it->second == 0) counts_.erase(it);
}

std::vector<std::string> PageListeners::documents_for(std::string_view event) const {
    std::vector<std::string> documents;
    for (const auto& [key, count] : counts_) {
        if (key.second == event) documents.push_back(key.first);
    }
    return documents;
}

}  // namespace webview::detail
