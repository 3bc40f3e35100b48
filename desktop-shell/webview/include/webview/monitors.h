// The display's monitors and pointer. Any thread (answered on the main thread).
#pragma once

#include <optional>
#include <vector>

#include "webview/geometry.h"
#include "webview/result.h"

namespace webview {

Result<std::vector<Monitor>> available_monitors();
Result<std::optional<Monitor>> primary_monitor();
// The monitor that holds the point (physical pixels), if any.
Result<std::optional<Monitor>> monitor_from_point(double x, double y);
// The pointer's position on the screen, physical pixels.
Result<PhysicalPosition> cursor_position();

}  // namespace webview
