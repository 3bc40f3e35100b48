// How the application binds the main thread and marks the loop's end.
#pragma once

#include "webview/result.h"

namespace webview::detail {

// Makes the calling thread the main thread (its default context is the loop's).
void bind_main_thread();
// After this, post_to_main refuses new work.
void mark_main_loop_finished();

}  // namespace webview::detail
