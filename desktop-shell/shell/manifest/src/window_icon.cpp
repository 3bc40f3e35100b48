#include "manifest/window_icon.h"

#include "window_icon_pixels.h"

namespace shell::manifest {

webview::WindowIcon window_icon() {
    return webview::WindowIcon{generated::kWindowIconRgba, generated::kWindowIconSize, generated::kWindowIconSize};
}

}  // namespace shell::manifest
