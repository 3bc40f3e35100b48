// Command arguments through JavaScriptCore: its JSON reader is many times
// faster than a byte-by-byte one on large texts (a 1 MiB string argument
// takes about a tenth of the time), and a script message already arrives as
// a JavaScript value. Main thread only.
#pragma once

#include <jsc/jsc.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace webview::detail {

// The JSON value of a JavaScript value: objects, arrays, strings, booleans,
// null (undefined too), and numbers (integral ones as integers, as a JSON
// reader gives them). nullopt for anything else (a function, say) or for
// nesting deeper than a JSON reader accepts.
std::optional<nlohmann::json> json_from_js_value(JSCValue* value);

// Parses JSON text; nullopt when it is not JSON.
std::optional<nlohmann::json> parse_json_text(const std::string& text);

}  // namespace webview::detail
