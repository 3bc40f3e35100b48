/*
 * Answers a page's request for stored channel data: it reads the numeric id from the JSON
 * arguments, asks the App for the bytes and resolves the call with them, or rejects it with an
 * error text.
 */
#include "channel_group.h"

#include "webview/app.h"

namespace webview::detail {

namespace {

class ChannelGroup final : public CommandGroup {
public:
    std::string_view name() const override { return "__channel"; }

    bool handle(App& app, std::string_view command, Invocation& call) override {
        if (command != "fetch") return false;
        const auto* args = std::get_if<nlohmann::json>(&call.args);
        const nlohmann::json* id = args && args->is_object() && args->contains("id") ? &(*args)["id"] : nullptr;
        // Refuses -1, 1.5 and "7" alike, so the get<std::uint64_t> below reads a plain unsigned
        // number.
        if (!id || !id->is_number_unsigned()) {
            std::move(call.responder).reject("channel fetch needs a numeric `id`");
            // True although the request failed: the call has been answered, while false would
            // decline the command.
            return true;
        }
        auto bytes = app.take_channel_data(id->get<std::uint64_t>());
        if (!bytes) {
            std::move(call.responder).reject("no channel data with id " + std::to_string(id->get<std::uint64_t>()));
        } else {
            std::move(call.responder).resolve_bytes(std::move(*bytes));
        }
        return true;
    }
};

}  // namespace

std::unique_ptr<CommandGroup> make_channel_group() { return std::make_unique<ChannelGroup>(); }

}  // namespace webview::detail
