// The one entry of the shell's own page commands: the name picks the row,
// the arguments are decoded by it, and the body runs inline on the main
// thread or as a task on the async pool. Every call it takes is answered
// exactly once (the responder sees to that).
#include <exception>

#include "page_commands.h"
#include "shell_commands.h"
#include "update_slot.h"

namespace shell {

namespace {

// Decodes the call's arguments by the row and runs its body.
void run_command(webview::App& app, const ShellCommand& command, webview::Invocation& call) {
    if (command.uses_update_slot && !app.try_state<UpdateSlot>()) {
        return std::move(call.responder)
            .reject("state not managed for field `slot` on command `" + std::string(command.name) + "`");
    }
    webview::Result<webview::CommandArgs> args = webview::decode_command_args(command.name, call.args, command.args);
    if (!args) return std::move(call.responder).reject(args.error().message);
    try {
        command.body(app, call, args.value());
    } catch (const std::exception& error) {
        if (call.responder.pending()) std::move(call.responder).reject(std::string(command.name) + ": " + error.what());
    }
}

}  // namespace

bool dispatch_page_command(webview::App& app, webview::Invocation& call) {
    const ShellCommand* command = find_shell_command(call.command);
    if (!command) return false;
    if (command->runs == ShellCommand::Runs::Inline) {
        run_command(app, *command, call);
        return true;
    }
    app.spawn_task([&app, command, task_call = std::move(call)]() mutable { run_command(app, *command, task_call); });
    return true;
}

}  // namespace shell
