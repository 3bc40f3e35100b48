// Reading a page's script message: its strings as UTF-8 with nothing cut
// off, and its command arguments, which the page API sends as
//   "argsJson"  their JSON text, with
//   "strings"   [key, text, key, text, ...]: large string members of the
//               argument object, sent as they are beside the text (writing
//               them into it would copy and escape them once more)
//   "bytes"     an array of byte values, when the page passed bytes
// A message that carries "args" (a value) instead is read as its JSON text.
#pragma once

#include <cstddef>
#include <string>

#include <jsc/jsc.h>

#include "webview/invocation.h"
#include "webview/result.h"

namespace webview::detail {

// A JavaScript string as UTF-8, whole: each lone surrogate (at which the
// engine's own conversion stops) becomes U+FFFD, a NUL character stays. The
// text is followed by `slack` bytes of spare capacity.
std::string page_string(JSCValue* value, std::size_t slack = 0);

// The member `name` of `message` as page_string gives it; "" when it is
// absent or no string.
std::string string_member(JSCValue* message, const char* name);

// The command arguments of `message`; none read as an empty object. The
// errors are the JSON reader's, or "the command arguments are not bytes".
Result<InvokeBody> message_args(JSCValue* message);

}  // namespace webview::detail
