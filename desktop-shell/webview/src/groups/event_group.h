// The "event" command group: the page half of the application's events.
//   listen {event}            -> null (the page keeps its own handlers)
//   unlisten {event, eventId} -> null
//   emit {event, payload}     -> null; to every page and native listener
//   emit_to {target, event, payload} -> null; `target` is a window label
//                                (or an object with a `label`)
#pragma once

#include <memory>

#include "webview/invocation.h"

namespace webview {

std::unique_ptr<CommandGroup> make_event_group();

}  // namespace webview
