/*
 * Turns the JSON body of a command call into the typed arguments that its ArgSpec list asks for.
 * Both decode_command_args overloads run the same decode(): it looks up the key of each spec, has
 * decode_value convert what it finds, and stops at the first failure with a text from
 * invalid_args_text. The overloads differ in whether a string argument may refer into the body or
 * is copied out of it.
 */
#include "webview/command_args.h"

namespace webview {

namespace {

std::string_view wanted_text(ArgType type) {
    switch (type) {
        case ArgType::String: return "a string";
        case ArgType::U64: return "u64";
        case ArgType::F32: return "f32";
        case ArgType::F64: return "f64";
        case ArgType::StringList: return "a sequence";
    }
    return "a value";
}

std::string invalid_type(const nlohmann::json& found, std::string_view wanted) {
    return "invalid type: " + describe_json_value(found) + ", expected " + std::string(wanted);
}

// Decodes `value` into `out`; the reason when it cannot be decoded.
std::optional<std::string> decode_value(const nlohmann::json& value, ArgType type, CommandArgs::Value& out) {
    // A case breaks out when the JSON kind is wrong, to reach the shared message at the end; it
    // returns on success or when it has a more exact reason.
    switch (type) {
        case ArgType::String:
            if (!value.is_string()) break;
            out = value.get<std::string>();
            return std::nullopt;
        case ArgType::U64:
            if (value.is_number_unsigned()) {
                out = value.get<std::uint64_t>();
                return std::nullopt;
            }
            // Also true for a non-negative integer stored as signed, as JSON built in C++ may hold
            // it: such a 7 is accepted below, while -1 gives "invalid value: integer `-1`,
            // expected u64". A 7.0 stored as floating point is refused by its type.
            if (!value.is_number_integer()) break;
            if (value.get<std::int64_t>() < 0) return "invalid value: integer `" + value.dump() + "`, expected u64";
            out = static_cast<std::uint64_t>(value.get<std::int64_t>());
            return std::nullopt;
        case ArgType::F32:
            // Integers count as numbers too, so 3 is read as 3.0.
            if (!value.is_number()) break;
            out = static_cast<float>(value.get<double>());
            return std::nullopt;
        case ArgType::F64:
            if (!value.is_number()) break;
            out = value.get<double>();
            return std::nullopt;
        case ArgType::StringList: {
            if (!value.is_array()) break;
            std::vector<std::string> items;
            for (const auto& item : value) {
                // The reason is about the item, not the list: ["a", 1] gives "invalid type:
                // integer `1`, expected a string". `out` is untouched then, as the items are
                // collected apart.
                if (!item.is_string()) return invalid_type(item, wanted_text(ArgType::String));
                items.push_back(item.get<std::string>());
            }
            out = std::move(items);
            return std::nullopt;
        }
    }
    return invalid_type(value, wanted_text(type));
}

}  // namespace

std::string invalid_args_text(std::string_view command, std::string_view key, std::string_view reason) {
    std::string text = "invalid args `";
    text.append(key).append("` for command `").append(command).append("`: ").append(reason);
    return text;
}

std::string describe_json_value(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "boolean `" + value.dump() + "`";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "integer `" + value.dump() + "`";
        case nlohmann::json::value_t::number_float: return "floating point `" + value.dump() + "`";
        case nlohmann::json::value_t::string:
            // By default dump throws on bytes that are not UTF-8; with `replace` it writes U+FFFD
            // for them, so describing a bad value does not itself fail.
            return "string " + value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        case nlohmann::json::value_t::array: return "sequence";
        case nlohmann::json::value_t::object: return "map";
        default: return "a value";
    }
}

namespace {

Result<CommandArgs> decode(std::string_view command, const InvokeBody& body, std::span<const ArgSpec> specs,
                           bool borrow) {
    CommandArgs args;
    const auto* json = std::get_if<nlohmann::json>(&body);
    for (const ArgSpec& spec : specs) {
        // Tested per spec, so a command that takes no arguments accepts a bytes payload.
        if (!json) {
            return Error{invalid_args_text(command, spec.key,
                                           "command " + std::string(command) + " expected a value for key " +
                                               std::string(spec.key) + " but the IPC call used a bytes payload")};
        }
        // A body that is an array, null or a plain value counts as an object without the key:
        // required keys are reported missing, optional ones skipped.
        const auto found = json->is_object() ? json->find(spec.key) : json->end();
        const bool absent = found == json->end();
        // Null stands for "not given" only when the key is optional. For a required string it goes
        // on to decode_value and fails with "invalid type: null, expected a string".
        if (absent || (found->is_null() && !spec.required)) {
            if (!spec.required) continue;
            return Error{invalid_args_text(command, spec.key,
                                           "command " + std::string(command) + " missing required key " +
                                               std::string(spec.key))};
        }
        // The reference points into `body`, which therefore has to outlive the arguments and stay
        // unchanged.
        if (borrow && spec.type == ArgType::String && found->is_string()) {
            args.set_borrowed(spec.key, found->get_ref<const std::string&>());
            continue;
        }
        CommandArgs::Value value;
        if (auto reason = decode_value(*found, spec.type, value)) {
            return Error{invalid_args_text(command, spec.key, *reason)};
        }
        args.set(spec.key, std::move(value));
    }
    return args;
}

}  // namespace

Result<CommandArgs> decode_command_args(std::string_view command, const InvokeBody& body,
                                        std::span<const ArgSpec> specs) {
    return decode(command, body, specs, true);
}

Result<CommandArgs> decode_command_args(std::string_view command, InvokeBody&& body,
                                        std::span<const ArgSpec> specs) {
    // An rvalue body may be gone right after the call, so strings are copied here.
    return decode(command, body, specs, false);
}

}  // namespace webview
