// The shell's command table. No command has a body yet: every call answers
// "Command <name> not found".
#include "page_commands.h"

namespace shell {

bool dispatch_page_command(webview::App&, webview::Invocation&) { return false; }

}  // namespace shell
