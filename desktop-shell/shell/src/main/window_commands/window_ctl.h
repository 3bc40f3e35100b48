// movek_window_ctl {op, width?, height?}: works on the calling page's window
// -> null. The op words, compared byte for byte:
//   "size"       leave fullscreen, unmaximize, set the inner size, centre
//   "close"      close
//   "front"      show, focus
//   "framed"     decorations on;  "frameless" decorations off
//   "maximize"   maximize;        "fullscreen" enter fullscreen
// Only the failure of the operation that carries the op's purpose is
// answered (setting the size, focusing, ...); the others are still asked for
// in order. Any other word: "movek_window_ctl: unknown op".
#pragma once

#include <optional>
#include <string_view>

#include "webview/app.h"
#include "webview/command_args.h"

namespace shell {

enum class WindowOp { Size, Close, Front, Framed, Frameless, Maximize, Fullscreen };

std::optional<WindowOp> parse_window_op(std::string_view word);

void window_ctl(webview::App& app, webview::Invocation& call, const webview::CommandArgs& args);

}  // namespace shell
