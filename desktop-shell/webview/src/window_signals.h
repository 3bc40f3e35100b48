// Connecting native signals to a window. Each handler gets a heap copy of a
// weak reference to the window, freed by the connection's destroy-notify.
#pragma once

#include <memory>

#include "window_core.h"

namespace webview::detail {

SignalConnection connect_to_window(gpointer instance, const char* signal, GCallback callback,
                                   const std::shared_ptr<WindowCore>& core);

// The window behind a handler's data, or nullptr once it is gone.
std::shared_ptr<WindowCore> window_from(gpointer data);

// Connects the window's own signals (focus, close, destroy, geometry) and the
// webview's script-message channel.
void connect_window_signals(const std::shared_ptr<WindowCore>& core);

// Handler of the script-message channel (script_messages.cpp).
void on_script_message(WebKitUserContentManager* manager, WebKitJavascriptResult* result, gpointer data);

}  // namespace webview::detail
