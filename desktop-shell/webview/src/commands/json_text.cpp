#include "json_text.h"

#include <simdjson.h>

#include <cmath>
#include <cstdint>
#include <optional>

namespace webview::detail {

namespace {

using nlohmann::json;

// A parser keeps its buffers between calls; one that has grown for a very
// large body is dropped afterwards.
constexpr std::size_t kFirstCapacity = 64u << 10;
constexpr std::size_t kKeptCapacity = 16u << 20;
// The fast reader counts a value inside the deepest array or object as a
// level of its own; the exact limit is drawn while the value is built.
constexpr std::size_t kParserDepth = kMaxArgsDepth + 1;
static_assert(kJsonTextSlack >= simdjson::SIMDJSON_PADDING);

struct TooDeep {};

std::optional<simdjson::dom::parser>& thread_parser() {
    thread_local std::optional<simdjson::dom::parser> parser;
    if (!parser) {
        parser.emplace();
        if (parser->allocate(kFirstCapacity, kParserDepth) != simdjson::SUCCESS) throw std::bad_alloc();
    }
    return parser;
}

// Drops the thread's parser when it has grown past what is worth keeping.
struct ParserTrim {
    std::optional<simdjson::dom::parser>& parser;
    ~ParserTrim() {
        if (parser && parser->capacity() > kKeptCapacity) parser.reset();
    }
};

// Integral numbers within 64 bits become integers, as a JSON reader gives
// them; the rest stay doubles.
json json_number(double number) {
    constexpr double kTwoTo63 = 9223372036854775808.0;
    constexpr double kTwoTo64 = 18446744073709551616.0;
    if (std::isfinite(number) && std::trunc(number) == number) {
        if (number >= 0 && number < kTwoTo64) return static_cast<std::uint64_t>(number);
        if (number < 0 && number >= -kTwoTo63) return static_cast<std::int64_t>(number);
    }
    return number;
}

json signed_number(std::int64_t number) {
    if (number >= 0) return static_cast<std::uint64_t>(number);
    return number;
}

json from_element(simdjson::dom::element element, int depth) {
    using simdjson::dom::element_type;
    switch (element.type()) {
        case element_type::ARRAY: {
            if (depth == kMaxArgsDepth) throw TooDeep{};
            json out = json::array();
            auto& items = out.get_ref<json::array_t&>();
            simdjson::dom::array array;
            if (element.get_array().get(array) != simdjson::SUCCESS) return out;
            items.reserve(array.size());
            for (simdjson::dom::element item : array) items.push_back(from_element(item, depth + 1));
            return out;
        }
        case element_type::OBJECT: {
            if (depth == kMaxArgsDepth) throw TooDeep{};
            json out = json::object();
            auto& members = out.get_ref<json::object_t&>();
            simdjson::dom::object object;
            if (element.get_object().get(object) != simdjson::SUCCESS) return out;
            for (simdjson::dom::key_value_pair member : object) {  // of two equal keys the last one wins
                members.insert_or_assign(std::string(member.key), from_element(member.value, depth + 1));
            }
            return out;
        }
        case element_type::STRING: return std::string(element.get_string().value_unsafe());
        case element_type::INT64: return signed_number(element.get_int64().value_unsafe());
        case element_type::UINT64: return element.get_uint64().value_unsafe();
        case element_type::DOUBLE: return json_number(element.get_double().value_unsafe());
        case element_type::BOOL: return element.get_bool().value_unsafe();
        case element_type::NULL_VALUE: break;
    }
    return nullptr;
}

// Numbers as from_element gives them, after the general reader.
void normalise_numbers(json& value) {
    if (value.is_number_float()) {
        value = json_number(value.get<double>());
    } else if (value.is_structured()) {
        for (json& item : value) normalise_numbers(item);
    }
}

// The general reader, for what the fast one refuses but JSON allows (an
// integer beyond 64 bits, say) and for the final verdict on the rest.
Result<json> read_slowly(const std::string& text) {
    auto limit = [](int depth, json::parse_event_t event, json&) {
        if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
            depth >= kMaxArgsDepth) {  // the depth outside the new level
            throw TooDeep{};
        }
        return true;
    };
    try {
        json value = json::parse(text, limit, false);
        if (value.is_discarded()) return Error{std::string(kArgsNotJson)};
        normalise_numbers(value);
        return value;
    } catch (const TooDeep&) {
        return Error{args_too_deep_text()};
    }
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The code unit of the \uXXXX escape at `at` (its backslash), or -1.
int escaped_unit(const std::string& text, std::size_t at) {
    if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return -1;
    int unit = 0;
    for (std::size_t i = at + 2; i < at + 6; ++i) {
        const int digit = hex_digit(text[i]);
        if (digit < 0) return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

}  // namespace

std::string args_too_deep_text() {
    return "the command arguments are nested more than " + std::to_string(kMaxArgsDepth) + " levels deep";
}

bool replace_lone_surrogate_escapes(std::string& text) {
    bool changed = false;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!in_string) {
            in_string = c == '"';
            continue;
        }
        if (c == '"') {
            in_string = false;
            continue;
        }
        if (c != '\\') continue;
        const int unit = escaped_unit(text, i);
        if (unit < 0xD800 || unit > 0xDFFF) {
            ++i;  // the escaped character
            continue;
        }
        if (unit <= 0xDBFF) {
            const int next = escaped_unit(text, i + 6);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                i += 11;  // a whole pair
                continue;
            }
        }
        text.replace(i, 6, "\\ufffd");
        changed = true;
        i += 5;
    }
    return changed;
}

Result<json> read_json_text(std::string& text) {
    ParserTrim trim{thread_parser()};
    simdjson::dom::parser& parser = *trim.parser;
    auto parse = [&]() {
        // The reader looks at whole blocks, so the text is followed by a
        // little readable capacity.
        if (text.capacity() - text.size() < simdjson::SIMDJSON_PADDING) {
            text.reserve(text.size() + kJsonTextSlack);
        }
        return parser.parse(text.data(), text.size(), false);
    };
    simdjson::dom::element root;
    simdjson::error_code error = parse().get(root);
    // A lone surrogate's escape is refused as a string error, unless the
    // reader stopped earlier (at a number beyond 64 bits, say): any refusal
    // of a text that has one is read again without it.
    if (error != simdjson::SUCCESS && error != simdjson::DEPTH_ERROR && replace_lone_surrogate_escapes(text)) {
        error = parse().get(root);
    }
    if (error == simdjson::DEPTH_ERROR) return Error{args_too_deep_text()};
    if (error != simdjson::SUCCESS) return read_slowly(text);
    try {
        return from_element(root, 0);
    } catch (const TooDeep&) {
        return Error{args_too_deep_text()};
    }
}

}  // namespace webview::detail
