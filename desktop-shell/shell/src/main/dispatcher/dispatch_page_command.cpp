// The one entry of the shell's own page commands: the name picks the row,
// the arguments are decoded by it, and the body runs inline on the main
// thread or as a task on the async pool. Every call it takes is answered
// exactly once (the responder sees to that), also when the pool refuses it.
#include <exception>
#include <string>
#include <string_view>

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

// The sign-in commands answer with their own word for a job that did not run.
std::string refusal_text(const ShellCommand& command) {
    if (std::string_view(command.name).starts_with("movek_signin_")) return "worker";
    return std::string(command.name) + ": no worker free";
}

}  // namespace

bool dispatch_page_command(webview::App& app, webview::Invocation& call) {
    const ShellCommand* command = find_shell_command(call.command);
    if (!command) return false;
    if (command->runs == ShellCommand::Runs::Inline) {
        run_command(app, *command, call);
        return true;
    }
    // The task waits in the async pool's queue when every worker is busy; a
    // task that cannot run (the queue is full, no worker could be started)
    // is answered with an error.
    app.async_pool().submit([&app, command, task_call = std::move(call)](bool run) mutable {
        if (run) return run_command(app, *command, task_call);
        std::move(task_call.responder).reject(refusal_text(*command));
    });
    return true;
}

}  // namespace shell
