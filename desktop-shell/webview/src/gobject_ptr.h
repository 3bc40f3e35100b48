// Owning pointer to a GObject: one reference, released in the destructor.
#pragma once

#include <glib-object.h>

#include <utility>

namespace webview::detail {

// Move-only, so one pointer accounts for one reference. Use adopt() for a call that hands its
// reference to the caller and ref() for a borrowed pointer: the wrong choice leaks the object or
// releases it too early.
template <class T>
class GObjectPtr {
public:
    GObjectPtr() = default;
    // Takes over a reference the caller owns (a floating one is sunk).
    static GObjectPtr adopt(T* object) {
        GObjectPtr ptr;
        // Sinking a floating object leaves its count as it is: the floating reference becomes the
        // one held here.
        if (object && g_object_is_floating(object)) g_object_ref_sink(object);
        ptr.object_ = object;
        return ptr;
    }
    // Adds a reference of its own.
    static GObjectPtr ref(T* object) {
        GObjectPtr ptr;
        ptr.object_ = object ? static_cast<T*>(g_object_ref_sink(object)) : nullptr;
        return ptr;
    }
    GObjectPtr(GObjectPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    GObjectPtr& operator=(GObjectPtr&& other) noexcept {
        // Without this test, moving an object onto itself would drop its reference.
        if (this != &other) {
            reset();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    GObjectPtr(const GObjectPtr&) = delete;
    GObjectPtr& operator=(const GObjectPtr&) = delete;
    ~GObjectPtr() { reset(); }

    void reset() {
        // The member is cleared before the unref, so code that runs during the object's disposal
        // finds this pointer already empty.
        if (object_) g_object_unref(std::exchange(object_, nullptr));
    }
    T* get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T* object_ = nullptr;
};

// A signal handler that is disconnected when this object goes away.
class SignalConnection {
public:
    SignalConnection() = default;
    // Holds no reference to the instance, which must still exist when disconnect() or the
    // destructor runs.
    SignalConnection(gpointer instance, gulong id) : instance_(instance), id_(id) {}
    SignalConnection(SignalConnection&& other) noexcept
        : instance_(std::exchange(other.instance_, nullptr)), id_(std::exchange(other.id_, 0)) {}
    SignalConnection& operator=(SignalConnection&& other) noexcept {
        if (this != &other) {
            disconnect();
            instance_ = std::exchange(other.instance_, nullptr);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    ~SignalConnection() { disconnect(); }

    void disconnect() {
        // The handler may already have been disconnected elsewhere, and GLib warns about an
        // unknown id. Clearing both fields afterwards makes a second call do nothing.
        if (instance_ && id_ && g_signal_handler_is_connected(instance_, id_)) {
            g_signal_handler_disconnect(instance_, id_);
        }
        instance_ = nullptr;
        id_ = 0;
    }

private:
    gpointer instance_ = nullptr;
    gulong id_ = 0;
};

}  // namespace webview::detail
