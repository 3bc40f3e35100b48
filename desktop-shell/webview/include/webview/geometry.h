// Sizes, positions and monitors. Logical pixels are what GTK calls
// application pixels; physical ones are logical times the scale factor.
#pragma once

#include <cstdint>
#include <string>

namespace webview {

struct LogicalSize {
    double width = 0, height = 0;
};
struct LogicalPosition {
    double x = 0, y = 0;
};
struct PhysicalSize {
    std::uint32_t width = 0, height = 0;
};
struct PhysicalPosition {
    std::int32_t x = 0, y = 0;
};

struct Monitor {
    std::string name;  // the connector or model name; may be empty
    PhysicalPosition position;
    PhysicalSize size;
    PhysicalPosition work_area_position;
    PhysicalSize work_area_size;
    double scale_factor = 1.0;
};

enum class Theme { Light, Dark };

}  // namespace webview
