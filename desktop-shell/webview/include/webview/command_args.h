// Named arguments of a page command, decoded from its JSON object by a table
// of keys and types. The first key that fails decides the answer:
//   "invalid args `<key>` for command `<name>`: <reason>"
// with the reasons
//   "command <name> missing required key <key>"
//   "invalid type: <found>, expected <wanted>"   (a string, u64, f32, f64, a sequence)
//   "invalid value: integer `<n>`, expected u64"  (a negative number)
//   "command <name> expected a value for key <key> but the IPC call used a bytes payload"
// An optional key that is absent or null is left unset.
//
// Decoded from the call's own arguments (an lvalue body, as `call.args`), a
// string argument is not copied: `string(key)` points at the text inside the
// body, UTF-8 as the page sent it, so `std::string_view(*args.string(key))`
// reads a large argument in place. Such CommandArgs must not outlive the
// body they were decoded from. Decoded from a temporary body they own
// their strings.
//
//   constexpr ArgSpec kSpeak[] = {{"text", ArgType::String, true}, {"rate", ArgType::F32}};
//   auto args = decode_command_args("tts_speak", call.args, kSpeak);
//   if (!args) return std::move(call.responder).reject(args.error().message);
//   float rate = args->f32("rate").value_or(1.0f);
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "webview/invocation.h"
#include "webview/result.h"

namespace webview {

enum class ArgType {
    String,      // a JSON string
    U64,         // a non-negative JSON integer
    F32,         // any JSON number, to single precision
    F64,         // any JSON number
    StringList,  // a JSON array of strings
};

struct ArgSpec {
    std::string_view key;
    ArgType type;
    bool required = false;
};

class CommandArgs {
public:
    using Value = std::variant<std::string, std::uint64_t, float, double, std::vector<std::string>>;

    // nullptr / nullopt when the key was absent or null.
    const std::string* string(std::string_view key) const {
        for (const auto& [name, text] : borrowed_) {
            if (name == key) return text;
        }
        return get<std::string>(key);
    }
    std::optional<std::uint64_t> u64(std::string_view key) const { return copy<std::uint64_t>(key); }
    std::optional<float> f32(std::string_view key) const { return copy<float>(key); }
    std::optional<double> f64(std::string_view key) const { return copy<double>(key); }
    const std::vector<std::string>* strings(std::string_view key) const { return get<std::vector<std::string>>(key); }

    void set(std::string_view key, Value value) { values_.emplace_back(std::string(key), std::move(value)); }
    // A string argument read where it lies; `text` must outlive these arguments.
    void set_borrowed(std::string_view key, const std::string& text) { borrowed_.emplace_back(std::string(key), &text); }

private:
    template <class T>
    const T* get(std::string_view key) const {
        for (const auto& [name, value] : values_) {
            if (name == key) return std::get_if<T>(&value);
        }
        return nullptr;
    }
    template <class T>
    std::optional<T> copy(std::string_view key) const {
        const T* value = get<T>(key);
        return value ? std::optional<T>(*value) : std::nullopt;
    }

    std::vector<std::pair<std::string, Value>> values_;
    std::vector<std::pair<std::string, const std::string*>> borrowed_;
};

// Decodes the keys of `specs`, in order, from the command's arguments. A
// body that is not a JSON object has no keys. String arguments of an lvalue
// body are borrowed from it (see above), those of a temporary body copied.
Result<CommandArgs> decode_command_args(std::string_view command, const InvokeBody& body,
                                        std::span<const ArgSpec> specs);
Result<CommandArgs> decode_command_args(std::string_view command, InvokeBody&& body,
                                        std::span<const ArgSpec> specs);

// "invalid args `<key>` for command `<command>`: <reason>"
std::string invalid_args_text(std::string_view command, std::string_view key, std::string_view reason);

// How a JSON value is named in an invalid-type reason: null, boolean `true`,
// integer `5`, floating point `1.5`, string "text", sequence, map.
std::string describe_json_value(const nlohmann::json& value);

}  // namespace webview
