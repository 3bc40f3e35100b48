// The shell's own page commands: one table row per command with a body.
#pragma once

#include <span>
#include <string_view>

#include "webview/app.h"
#include "webview/command_args.h"
#include "webview/invocation.h"

namespace shell {

// A command body: answers the call through its responder, now or later.
using CommandBody = void (*)(webview::App& app, webview::Invocation& call, const webview::CommandArgs& args);

struct ShellCommand {
    enum class Runs { Inline, Task };  // on the main thread, or on the async pool

    std::string_view name;
    Runs runs;
    bool uses_update_slot;  // needs the managed UpdateSlot
    std::span<const webview::ArgSpec> args;
    CommandBody body;
};

// The row of the command named exactly `name` (matched by length, then byte
// for byte), or nullptr.
const ShellCommand* find_shell_command(std::string_view name);

// Every row, in table order.
std::span<const ShellCommand> shell_commands();

}  // namespace shell
