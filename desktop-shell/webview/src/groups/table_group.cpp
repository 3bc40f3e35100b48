/*
 * Runs a command group from a table of rows. The factory wraps the name, the table and an optional
 * setup step in one object; handle finds the row for a command, decodes the arguments by the row's
 * specs and hands them to its handler, or rejects the call with the decoding error.
 */
#include "table_group.h"

#include <string>

namespace webview::detail {

namespace {

class TableGroup final : public CommandGroup {
public:
    TableGroup(std::string_view name, std::span<const GroupCommand> commands, std::function<void(App&)> setup)
        : name_(name), commands_(commands), setup_(std::move(setup)) {}

    std::string_view name() const override { return name_; }

    void setup(App& app) override {
        // Groups without state pass no setup; calling an empty std::function would throw.
        if (setup_) setup_(app);
    }

    bool handle(App& app, std::string_view command, Invocation& call) override {
        for (const GroupCommand& entry : commands_) {
            if (entry.name != command) continue;
            Result<CommandArgs> args = decode_command_args(command, call.args, entry.args);
            if (!args) {
                std::move(call.responder).reject(args.error().message);
            } else {
                entry.handler(app, call, args.value());
            }
            // True after a decoding error too, since the call has then been answered.
            return true;
        }
        return false;
    }

private:
    // The name and the table are borrowed, not copied; string literals and constexpr tables live
    // long enough.
    std::string_view name_;
    std::span<const GroupCommand> commands_;
    std::function<void(App&)> setup_;
};

}  // namespace

std::unique_ptr<CommandGroup> make_table_group(std::string_view name, std::span<const GroupCommand> commands,
                                               std::function<void(App&)> setup) {
    return std::make_unique<TableGroup>(name, commands, std::move(setup));
}

}  // namespace webview::detail
