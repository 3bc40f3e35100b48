// Window sizes asked for by pages: logical pixels, defaulted, then clamped.
#pragma once

#include <optional>

#include "webview/geometry.h"

namespace shell {

struct SizeLimits {
    double fallback, minimum, maximum;
};

// The larger of `value` and the minimum, then the smaller of that and the
// maximum; a missing value takes the fallback first.
double clamp_dimension(std::optional<double> value, const SizeLimits& limits);

// movek_window_ctl "size": 1280 x 800 by default, 320..7680 x 240..4320.
webview::LogicalSize window_ctl_size(std::optional<double> width, std::optional<double> height);

// movek_open_window: 1280 x 800 by default, 480..7680 x 360..4320.
webview::LogicalSize open_window_size(std::optional<double> width, std::optional<double> height);

}  // namespace shell
