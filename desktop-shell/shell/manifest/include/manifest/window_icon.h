// The default window icon: 32 x 32 RGBA pixels drawn at build time.
#pragma once

#include "webview/manifest.h"

namespace shell::manifest {

// Refers to the pixels where they lie in read-only program data.
webview::WindowIcon window_icon();

}  // namespace shell::manifest
