// Builds the application manifest on a thread of its own with an 8 MiB stack.
#pragma once

#include "manifest/embedded_pages.h"
#include "webview/manifest.h"

namespace shell {

inline constexpr std::size_t kManifestThreadStack = 8 * 1024 * 1024;

// Starts the thread, waits for it and returns the manifest. A thread that
// cannot start ends the process with "unable to create thread with 8MiB
// stack: <error>".
webview::ApplicationManifest build_manifest_on_thread(manifest::EmbeddedPages pages);

}  // namespace shell
