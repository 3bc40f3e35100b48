// What the speaking command says to the speech program: the kept text, the
// rate and the language, worked out from the page's arguments.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace shell::speech {

inline constexpr std::string_view kSpeechProgram = "spd-say";
inline constexpr std::size_t kMaxSpokenCharacters = 400;

// The first `count` Unicode scalar values of the UTF-8 `text` (a byte that
// is not valid UTF-8 counts as one).
std::string_view first_characters(std::string_view text, std::size_t count);

// True when `text` is empty or holds only Unicode white space.
bool is_blank(std::string_view text);

// The speech program's rate, -100 to 100, for a page rate where 1 is the
// normal speed: round((clamp(rate, 0.1, 2) - 1) * 100) in single precision,
// halves away from zero.
int speech_rate(float rate);

// The language part of a tag: what comes before its first '-' or '_'.
std::string_view language_part(std::string_view lang);

// The speech program's arguments after its name, for an already kept text:
// "-r" R, then "-l" and the language part when a language was given, then
// "--" and the text. The "--" keeps a text that begins with '-' from being
// read as options; the text is always the last argument.
std::vector<std::string> speak_arguments(std::string_view text, const std::string* lang, float rate);

}  // namespace shell::speech
