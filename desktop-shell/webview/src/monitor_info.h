/*
 * Declares the conversion from a GDK monitor to a Monitor.
 */
#pragma once

#include <gdk/gdk.h>

#include "webview/geometry.h"

namespace webview::detail {

Monitor describe_monitor(GdkMonitor* monitor);

}  // namespace webview::detail
