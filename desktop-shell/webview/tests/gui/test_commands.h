// The commands the test pages call.
//   test_report {name, value} -> null; the harness stores the report
//   echo <args>               -> the arguments
//   echo_bytes <bytes>        -> the same bytes
//   fail {message}            -> rejected with the message
//   later {value}             -> the value, answered from an async task
//   drop                      -> taken, then dropped without an answer
//   decline                   -> not taken
#pragma once

#include "harness.h"
#include "webview/invocation.h"

namespace gui_test {

bool handle_test_command(webview::App& app, Harness& harness, webview::Invocation& call);

}  // namespace gui_test
