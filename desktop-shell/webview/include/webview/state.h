// Application state looked up by type: one value per type, inserted once and
// kept for the life of the application. Safe from any thread; the values
// themselves guard their own data.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <typeindex>
#include <utility>

namespace webview {

class StateRegistry {
public:
    // Constructs a T from `args` and stores it, unless a T is already stored.
    // Returns true when it stored the new value.
    template <class T, class... Args>
    bool manage(Args&&... args) {
        std::lock_guard lock(mutex_);
        auto [it, inserted] = values_.try_emplace(std::type_index(typeid(T)));
        if (inserted) it->second = std::make_shared<T>(std::forward<Args>(args)...);
        return inserted;
    }

    // The stored T, or nullptr when none was stored.
    template <class T>
    T* try_get() const {
        std::lock_guard lock(mutex_);
        auto it = values_.find(std::type_index(typeid(T)));
        return it == values_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

private:
    mutable std::mutex mutex_;
    std::map<std::type_index, std::shared_ptr<void>> values_;
};

}  // namespace webview
