// Reading the JSON text of command arguments, on both page roads: the IPC
// request body as it arrives, and a script message's arguments as
// JavaScript writes them. Strict JSON, read at memory speed; a page string
// always arrives whole, with each lone surrogate (which JavaScript allows and
// UTF-8 cannot carry) replaced by U+FFFD.
#pragma once

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

#include "webview/result.h"

namespace webview::detail {

// Arrays and objects nested deeper than this are refused. Pages send a few
// levels; the limit keeps every later walk of the value (dumps, copies) well
// within any thread's stack.
inline constexpr int kMaxArgsDepth = 512;

inline constexpr std::string_view kArgsNotJson = "the command arguments are not valid JSON";
// "the command arguments are nested more than 512 levels deep"
std::string args_too_deep_text();

// Spare capacity the reader wants after the text (it reads whole blocks):
// text built with this much to spare is read where it lies.
inline constexpr std::size_t kJsonTextSlack = 64;

// Parses `text` as one JSON value. Integers that fit 64 bits stay integers,
// as do integral numbers in floating-point notation; other numbers are
// doubles. May rewrite `text` in place, and grows its capacity when it has
// less than kJsonTextSlack to spare (never its contents' length). The error
// is kArgsNotJson or args_too_deep_text().
Result<nlohmann::json> read_json_text(std::string& text);

// Rewrites every \uXXXX escape of a lone surrogate inside the JSON strings of
// `text` as \ufffd, in place; true when it changed something. Text that is
// not JSON is left as the reader will find it.
bool replace_lone_surrogate_escapes(std::string& text);

}  // namespace webview::detail
