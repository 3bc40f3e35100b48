/*
 * Copies a JavaScriptCore value into a JSON value by a recursive walk. convert() picks the JSON
 * kind and passes arrays and objects to their own functions, which call it again one level deeper;
 * a false from any level ends the walk and becomes nullopt. parse_json_text lets JavaScriptCore
 * read the text in one shared context, then sends the result down the same path.
 */
#include "js_value_json.h"

#include <cmath>
#include <limits>

#include "gobject_ptr.h"

namespace webview::detail {

namespace {

constexpr int kMaxDepth = 512;

nlohmann::json json_number(double number) {
    constexpr double kTwoTo63 = 9223372036854775808.0;
    constexpr double kTwoTo64 = 18446744073709551616.0;
    // 3.0 becomes unsigned 3 and -2.0 signed -2, while 1.5 and 1e300 stay doubles. The upper bound
    // is exclusive because 2^64 itself does not fit; -2^63 does fit, so that bound is inclusive.
    if (std::isfinite(number) && std::trunc(number) == number) {
        if (number >= 0 && number < kTwoTo64) return static_cast<std::uint64_t>(number);
        if (number < 0 && number >= -kTwoTo63) return static_cast<std::int64_t>(number);
    }
    return number;
}

std::string js_string(JSCValue* value) {
    char* text = jsc_value_to_string(value);
    std::string result = text ? text : "";
    g_free(text);
    return result;
}

bool convert(JSCValue* value, int depth, nlohmann::json& out);

bool convert_array(JSCValue* value, int depth, nlohmann::json& out) {
    auto length = GObjectPtr<JSCValue>::adopt(jsc_value_object_get_property(value, "length"));
    const double count = jsc_value_to_double(length.get());
    out = nlohmann::json::array();
    for (guint i = 0; i < static_cast<guint>(count); ++i) {
        auto item = GObjectPtr<JSCValue>::adopt(jsc_value_object_get_property_at_index(value, i));
        nlohmann::json converted;
        // An undefined item becomes null, which keeps the later indexes in place; a function item
        // fails the whole conversion, though as an object member it is skipped.
        if (!convert(item.get(), depth + 1, converted)) return false;
        out.push_back(std::move(converted));
    }
    return true;
}

bool convert_object(JSCValue* value, int depth, nlohmann::json& out) {
    out = nlohmann::json::object();
    gchar** names = jsc_value_object_enumerate_properties(value);
    bool ok = true;
    // An object without properties may give a null list. A failed member ends the loop through
    // `ok` instead of returning, so that the names are still freed.
    for (gchar** name = names; ok && name && *name; ++name) {
        auto member = GObjectPtr<JSCValue>::adopt(jsc_value_object_get_property(value, *name));
        if (jsc_value_is_undefined(member.get()) || jsc_value_is_function(member.get())) continue;  // as JSON leaves them
        nlohmann::json converted;
        ok = convert(member.get(), depth + 1, converted);
        if (ok) out[*name] = std::move(converted);
    }
    g_strfreev(names);
    return ok;
}

bool convert(JSCValue* value, int depth, nlohmann::json& out) {
    // The root is at depth 0, so level 512 still passes and 513 fails. This also ends the walk of
    // an object that contains itself.
    if (depth > kMaxDepth) return false;
    if (jsc_value_is_null(value) || jsc_value_is_undefined(value)) {
        out = nullptr;
    } else if (jsc_value_is_boolean(value)) {
        out = static_cast<bool>(jsc_value_to_boolean(value));
    } else if (jsc_value_is_number(value)) {
        out = json_number(jsc_value_to_double(value));
    } else if (jsc_value_is_string(value)) {
        // Arrays and functions are objects to JavaScriptCore as well, so arrays are tested before
        // objects and functions are ruled out there.
        out = js_string(value);
    } else if (jsc_value_is_array(value)) {
        return convert_array(value, depth, out);
    } else if (jsc_value_is_object(value) && !jsc_value_is_function(value)) {
        return convert_object(value, depth, out);
    } else {
        return false;
    }
    return true;
}

JSCContext* reader_context() {
    static JSCContext* context = jsc_context_new();  // lives as long as the process
    return context;
}

}  // namespace

std::optional<nlohmann::json> json_from_js_value(JSCValue* value) {
    nlohmann::json out;
    if (!value || !convert(value, 0, out)) return std::nullopt;
    return out;
}

std::optional<nlohmann::json> parse_json_text(const std::string& text) {
    JSCContext* context = reader_context();
    auto value = GObjectPtr<JSCValue>::adopt(jsc_value_new_from_json(context, text.c_str()));
    if (jsc_context_get_exception(context)) {
        // The context is shared by later calls: an exception left in it would make the next valid
        // text look broken.
        jsc_context_clear_exception(context);
        return std::nullopt;
    }
    if (!value) return std::nullopt;
    return json_from_js_value(value.get());
}

}  // namespace webview::detail
