// Native objects that pages hold by a numeric id (a resource id). The
// built-in groups that hand out objects file them here; "plugin:resources|
// close" drops one.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace webview::detail {

class ResourceTable {
public:
    // Files the object; returns its id (never 0).
    std::uint64_t add(std::shared_ptr<void> resource) {
        std::lock_guard lock(mutex_);
        resources_.emplace(next_id_, std::move(resource));
        return next_id_++;
    }
    // Drops it; false when no object has that id.
    bool close(std::uint64_t id) {
        std::lock_guard lock(mutex_);
        return resources_.erase(id) == 1;
    }

private:
    std::mutex mutex_;
    std::map<std::uint64_t, std::shared_ptr<void>> resources_;
    std::uint64_t next_id_ = 1;
};

}  // namespace webview::detail
