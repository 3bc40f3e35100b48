#include "script_message_args.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "commands/json_text.h"
#include "gobject_ptr.h"

namespace webview::detail {

namespace {

constexpr std::string_view kNotBytes = "the command arguments are not bytes";
constexpr std::string_view kStringsMalformed = "the command arguments' strings are malformed";

GObjectPtr<JSCValue> member_of(JSCValue* object, const char* name) {
    return GObjectPtr<JSCValue>::adopt(jsc_value_object_get_property(object, name));
}

// The "length" of a string or an array.
std::size_t length_of(JSCValue* value) {
    const double length = jsc_value_to_double(member_of(value, "length").get());
    return length > 0 ? static_cast<std::size_t>(length) : 0;
}

// The UTF-16 length of valid UTF-8 text: a unit for each character, two
// for each one beyond the Basic Multilingual Plane. Counted eight bytes at
// a time, a count for each byte (0, 1 or 2) in its own lane of a word.
std::size_t utf16_length(std::string_view text) {
    constexpr std::uint64_t kTopBits = 0x8080808080808080u;
    constexpr std::uint64_t kEvenLanes = 0x00FF00FF00FF00FFu;
    // Lanes that have taken at most 127 words stay below 256.
    constexpr int kWordsPerSum = 127;
    auto lane_sum = [&](std::uint64_t lanes) {
        const std::uint64_t pairs = (lanes & kEvenLanes) + ((lanes >> 8) & kEvenLanes);
        return static_cast<std::size_t>((pairs * 0x0001000100010001u) >> 48);
    };
    std::size_t units = 0;
    std::size_t at = 0;
    while (text.size() - at >= 8) {
        std::uint64_t lanes = 0;
        for (int words = 0; words < kWordsPerSum && text.size() - at >= 8; ++words, at += 8) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + at, 8);
            // A byte's top bit, with its next bits shifted up to it.
            lanes += ((~word | (word << 1)) & kTopBits) >> 7;                                 // not 10xxxxxx
            lanes += (word & (word << 1) & (word << 2) & (word << 3) & kTopBits) >> 7;  // 1111xxxx
        }
        units += lane_sum(lanes);
    }
    for (; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        units += ((byte & 0xC0) != 0x80 ? 1 : 0) + (byte >= 0xF0 ? 1 : 0);
    }
    return units;
}

// A value's JSON text as JavaScript writes it: every string whole, a lone
// surrogate as its escape (which the reader replaces).
Result<std::string> json_text_of(JSCValue* value) {
    char* text = jsc_value_to_json(value, 0);
    JSCContext* context = jsc_value_get_context(value);
    JSCException* exception = jsc_context_get_exception(context);
    // Writing runs out of stack only on nesting far beyond the reader's limit.
    const bool too_deep = exception && g_strcmp0(jsc_exception_get_name(exception), "RangeError") == 0;
    if (exception) jsc_context_clear_exception(context);
    if (!text) return Error{too_deep ? args_too_deep_text() : std::string(kArgsNotJson)};
    std::string json;
    const std::size_t size = std::strlen(text);
    json.reserve(size + kJsonTextSlack);
    json.assign(text, size);
    g_free(text);
    return json;
}

Result<InvokeBody> bytes_body(JSCValue* bytes) {
    Result<std::string> text = json_text_of(bytes);
    if (!text) return Error{std::string(kNotBytes)};
    Result<nlohmann::json> values = read_json_text(text.value());
    if (!values || !values->is_array()) return Error{std::string(kNotBytes)};
    std::vector<std::uint8_t> data;
    data.reserve(values->size());
    for (const auto& byte : *values) {
        if (!byte.is_number_unsigned() || byte.get<std::uint64_t>() > 255) return Error{std::string(kNotBytes)};
        data.push_back(static_cast<std::uint8_t>(byte.get<std::uint64_t>()));
    }
    return InvokeBody(std::move(data));
}

// Puts the [key, text, ...] pairs of `strings` into the argument object.
Status add_strings(JSCValue* strings, nlohmann::json& args) {
    if (!jsc_value_is_array(strings) || !args.is_object()) return Error{std::string(kStringsMalformed)};
    const std::size_t count = length_of(strings);
    if (count % 2 != 0) return Error{std::string(kStringsMalformed)};
    for (std::size_t at = 0; at < count; at += 2) {
        auto key = GObjectPtr<JSCValue>::adopt(jsc_value_object_get_property_at_index(strings, static_cast<guint>(at)));
        auto text =
            GObjectPtr<JSCValue>::adopt(jsc_value_object_get_property_at_index(strings, static_cast<guint>(at + 1)));
        if (!jsc_value_is_string(key.get()) || !jsc_value_is_string(text.get())) {
            return Error{std::string(kStringsMalformed)};
        }
        args[page_string(key.get())] = page_string(text.get());
    }
    return {};
}

}  // namespace

std::string page_string(JSCValue* value, std::size_t slack) {
    if (!jsc_value_is_string(value)) return {};
    std::string text;
    char* converted = jsc_value_to_string(value);
    const std::size_t size = converted ? std::strlen(converted) : 0;
    text.reserve(size + slack);
    text.assign(converted ? converted : "", size);
    g_free(converted);
    if (utf16_length(text) == length_of(value)) return text;
    // Cut short at a lone surrogate or a NUL character. The JSON text has
    // both as escapes, which the reader turns into U+FFFD and NUL.
    Result<std::string> json = json_text_of(value);
    if (!json) return text;
    Result<nlohmann::json> read = read_json_text(json.value());
    if (!read || !read->is_string()) return text;
    std::string whole = std::move(read.value().get_ref<std::string&>());
    whole.reserve(whole.size() + slack);
    return whole;
}

std::string string_member(JSCValue* message, const char* name) {
    return page_string(member_of(message, name).get());
}

Result<InvokeBody> message_args(JSCValue* message) {
    if (auto bytes = member_of(message, "bytes"); !jsc_value_is_undefined(bytes.get())) {
        return bytes_body(bytes.get());
    }
    Result<std::string> text = std::string();
    if (auto json = member_of(message, "argsJson"); jsc_value_is_string(json.get())) {
        text = page_string(json.get(), kJsonTextSlack);
    } else if (auto value = member_of(message, "args"); !jsc_value_is_undefined(value.get())) {
        text = json_text_of(value.get());
    } else {
        return InvokeBody(nlohmann::json::object());
    }
    if (!text) return text.error();
    Result<nlohmann::json> args = read_json_text(text.value());
    if (!args) return args.error();
    if (auto strings = member_of(message, "strings"); !jsc_value_is_undefined(strings.get())) {
        if (Status added = add_strings(strings.get(), args.value()); !added) return added.error();
    }
    return InvokeBody(std::move(args).value());
}

}  // namespace webview::detail
