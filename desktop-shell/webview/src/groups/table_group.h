// A built-in command group made from a table: command name -> argument keys
// and handler. The group decodes the arguments by the table (an error
// answers the call) and declines every name that is not in it, which the
// layer answers with "Command <name> not found".
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "webview/app.h"
#include "webview/command_args.h"
#include "webview/invocation.h"

namespace webview::detail {

// Answers the call through its responder, now or later.
using GroupHandler = void (*)(App& app, Invocation& call, const CommandArgs& args);

struct GroupCommand {
    std::string_view name;
    std::span<const ArgSpec> args;
    GroupHandler handler;
};

// `commands` must outlive the group (a static table).
std::unique_ptr<CommandGroup> make_table_group(std::string_view name, std::span<const GroupCommand> commands,
                                               std::function<void(App&)> setup = {});

// Answers with the value, or with the error's text.
template <class T>
void answer(Invocation& call, Result<T> result) {
    if (result) {
        std::move(call.responder).resolve(nlohmann::json(std::move(result).value()));
    } else {
        std::move(call.responder).reject(result.error().display_text());
    }
}

inline void answer(Invocation& call, const Status& status) {
    if (status) {
        std::move(call.responder).resolve(nullptr);
    } else {
        std::move(call.responder).reject(status.error().display_text());
    }
}

}  // namespace webview::detail
