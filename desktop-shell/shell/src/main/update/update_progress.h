// The progress of an installer download, sent to every page and listener as
// "movek://update-progress" {"received", "total", "percent"}.
#pragma once

#include <cstdint>

#include "webview/app.h"

namespace shell {

inline constexpr std::string_view kUpdateProgressEvent = "movek://update-progress";

struct UpdateProgress {
    std::uint64_t received = 0;
    std::uint64_t total = 0;
    std::int32_t percent = -1;
};

// -1 when the total is unknown (0); else received / total in per cent,
// rounded with halves away from zero, at most 100.
std::int32_t update_percent(std::uint64_t received, std::uint64_t total);

// The payload, its members in that order.
nlohmann::ordered_json update_progress_json(const UpdateProgress& progress);

// Sends the event; a failure to send is ignored.
void emit_update_progress(webview::App& app, const UpdateProgress& progress);

}  // namespace shell
