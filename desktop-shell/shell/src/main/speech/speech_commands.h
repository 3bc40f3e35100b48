// The page's speech commands: they speak through the desktop's "spd-say",
// run inline on the main thread, and check no caller.
#pragma once

#include <optional>
#include <string>

#include "webview/app.h"
#include "webview/command_args.h"
#include "webview/invocation.h"

namespace shell::speech {

// "spd-say" when `which spd-say` finds it (exit status 0); else nullopt.
std::optional<std::string> find_speech_command();

// Whether the desktop can speak: probed on the first call of the process,
// then the same answer until the program restarts.
void tts_available(webview::App& app, webview::Invocation& call, const webview::CommandArgs& args);

// Speaks "text" (its first 400 characters) at "rate" in "lang"; null, or
// "no tts backend" when the desktop cannot speak.
void tts_speak(webview::App& app, webview::Invocation& call, const webview::CommandArgs& args);

// Stops any speech; always null.
void tts_stop(webview::App& app, webview::Invocation& call, const webview::CommandArgs& args);

}  // namespace shell::speech
