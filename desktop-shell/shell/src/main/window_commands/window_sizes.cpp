#include "window_sizes.h"

#include <algorithm>
#include <cmath>

namespace shell {

namespace {

constexpr SizeLimits kCtlWidth{1280, 320, 7680}, kCtlHeight{800, 240, 4320};
constexpr SizeLimits kOpenWidth{1280, 480, 7680}, kOpenHeight{800, 360, 4320};

}  // namespace

double clamp_dimension(std::optional<double> value, const SizeLimits& limits) {
    const double given = value.value_or(limits.fallback);
    // A NaN compares false both ways; it is never a size, so it takes the minimum.
    if (std::isnan(given)) return limits.minimum;
    return std::min(std::max(given, limits.minimum), limits.maximum);
}

webview::LogicalSize window_ctl_size(std::optional<double> width, std::optional<double> height) {
    return {clamp_dimension(width, kCtlWidth), clamp_dimension(height, kCtlHeight)};
}

webview::LogicalSize open_window_size(std::optional<double> width, std::optional<double> height) {
    return {clamp_dimension(width, kOpenWidth), clamp_dimension(height, kOpenHeight)};
}

}  // namespace shell
