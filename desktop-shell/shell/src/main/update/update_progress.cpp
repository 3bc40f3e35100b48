#include "update_progress.h"

#include <algorithm>
#include <cmath>

namespace shell {

std::int32_t update_percent(std::uint64_t received, std::uint64_t total) {
    if (total == 0) return -1;
    const double percent = std::round(static_cast<double>(received) / static_cast<double>(total) * 100.0);
    return static_cast<std::int32_t>(std::min(percent, 100.0));
}

nlohmann::ordered_json update_progress_json(const UpdateProgress& progress) {
    return {{"received", progress.received}, {"total", progress.total}, {"percent", progress.percent}};
}

void emit_update_progress(webview::App& app, const UpdateProgress& progress) {
    (void)app.emit(kUpdateProgressEvent, update_progress_json(progress));
}

}  // namespace shell
