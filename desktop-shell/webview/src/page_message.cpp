/*
 * Takes a page command from its message to the code that runs it. The invoke key is checked first,
 * then the arguments, then the caller's access, and only an allowed call reaches route, which
 * picks a command group or the application's handler. After the key check, refusals go back to the
 * page through the Responder.
 */
#include "webview/page_message.h"

#include <cstdio>

#include "app_core.h"
#include "page_scripts.h"
#include "webview/access_check.h"
#include "webview/app.h"
#include "webview/page_api.h"

namespace webview {

bool keys_equal(std::string_view a, std::string_view b) {
    // Touches every byte of the longer text whatever the contents.
    const std::size_t length = std::max(a.size(), b.size());
    // Starting at 1 for unequal lengths matters because missing bytes are read as 0: otherwise "a"
    // would equal "a" followed by a zero byte.
    volatile unsigned char difference = a.size() == b.size() ? 0 : 1;
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
        const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
        // Differences gather without an early exit: "abc" against "abd" leaves 0x63 ^ 0x64 = 0x07.
        difference = difference | (x ^ y);
    }
    return difference == 0;
}

namespace {

// Hands an allowed call to its command group or to the application's handler.
void route(App& app, Invocation call) {
    // A copy, because the handlers receive `call` and may move from it, while the views below and
    // the error texts still need the name.
    const std::string name = call.command;
    constexpr std::string_view kPrefix = "plugin:";
    if (name.starts_with(kPrefix)) {
        std::string_view rest = std::string_view(name).substr(kPrefix.size());
        // The first bar splits: "plugin:fs|read" gives group "fs" and command "read". Without a
        // bar the whole rest is the group and the command is empty.
        const std::size_t bar = rest.find('|');
        std::string_view group_name = rest.substr(0, bar);
        std::string_view command = bar == std::string_view::npos ? std::string_view{} : rest.substr(bar + 1);
        CommandGroup* group = app.command_group(group_name);
        if (!group) {
            std::move(call.responder).reject("plugin " + std::string(group_name) + " not found");
            return;
        }
        // False means that the group does not know the command. The pending test keeps a call that
        // was already answered from being answered again.
        if (!group->handle(app, command, call) && call.responder.pending()) {
            std::move(call.responder).reject("Command " + std::string(command) + " not found");
        }
        return;
    }
    const CommandHandler& handler = app.command_handler();
    if ((!handler || !handler(app, call)) && call.responder.pending()) {
        std::move(call.responder).reject("Command " + name + " not found");
    }
}

}  // namespace

void handle_page_message(App& app, PageMessage message) {
    if (!keys_equal(message.invoke_key, app.invoke_key())) {
        std::fprintf(stderr, "a page command came with a wrong invoke key and was dropped\n");
        return;  // the sink goes without an answer
    }
    Responder responder(std::move(message.sink), message.command);
    if (!message.args) {
        std::move(responder).reject(message.args.error().message);
        return;
    }
    Caller caller{message.window.label(), std::move(message.origin)};
    const acl::PageOrigin origin = acl::classify_page_origin(caller.origin, app.core().local_origins);
    // Refers into `caller`, so it must not be used after `caller` is moved below.
    const std::string& label = caller.window_label;
    acl::AccessDecision decision = app.with_authority([&](const acl::CommandAuthority& authority) {
        return acl::check_access(authority, {message.command, origin, label, message.webview.label()},
                                 kChannelFetchCommand);
    });
    if (!decision.allowed) {
        std::move(responder).reject(std::move(decision.refusal));
        return;
    }
    // The grants found by the check travel with the call.
    route(app, Invocation{std::move(message.command), std::move(message.args).value(), std::move(caller),
                          std::move(message.document), std::move(message.window), std::move(message.webview),
                          std::move(decision.grants), std::move(responder)});
}

}  // namespace webview
