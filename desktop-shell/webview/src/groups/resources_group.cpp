// The "resources" command group: close {rid} drops the native object a page
// holds by that id -> null.
#include "builtin_group_list.h"
#include "resource_table.h"
#include "table_group.h"

namespace webview::detail {

namespace {

constexpr ArgSpec kClose[] = {{"rid", ArgType::U64, true}};

void close(App& app, Invocation& call, const CommandArgs& args) {
    const std::uint64_t id = *args.u64("rid");
    if (!app.state<ResourceTable>().close(id)) {
        return std::move(call.responder).reject("resource id " + std::to_string(id) + " is not valid");
    }
    std::move(call.responder).resolve(nullptr);
}

constexpr GroupCommand kCommands[] = {{"close", kClose, close}};

}  // namespace

std::unique_ptr<CommandGroup> make_resources_group() {
    return make_table_group("resources", kCommands, [](App& app) { app.manage<ResourceTable>(); });
}

std::unique_ptr<CommandGroup> make_declining_group(std::string_view name) { return make_table_group(name, {}); }

}  // namespace webview::detail
