// Whether the environment names Persian as the desktop language.
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "shared_signin/locale.h"
#include "text/unicode_text.h"

namespace shared_signin {
namespace {

// A variable's trimmed value; nothing when it is unset or not UTF-8.
std::optional<std::string_view> trimmed_variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || !text::is_valid_utf8(value)) return std::nullopt;
  return text::trim_white_space(value);
}

std::optional<std::string_view> first_non_empty(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (auto value = trimmed_variable(name); value && !value->empty()) return value;
  }
  return std::nullopt;
}

bool is_c_locale(std::string_view locale) {
  return locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

// The first piece of a LANGUAGE list that is not empty after trimming.
std::optional<std::string_view> first_language(std::string_view list) {
  while (true) {
    const std::size_t colon = list.find(':');
    const std::string_view piece = text::trim_white_space(list.substr(0, colon));
    if (!piece.empty()) return piece;
    if (colon == std::string_view::npos) return std::nullopt;
    list.remove_prefix(colon + 1);
  }
}

}  // namespace

bool locale_prefers_persian() {
  const std::optional<std::string_view> languages = trimmed_variable("LANGUAGE");
  const std::optional<std::string_view> locale = first_non_empty({"LC_ALL", "LC_MESSAGES", "LANG"});
  if (!locale || is_c_locale(*locale)) return false;
  std::string_view tag = *locale;
  if (languages && !languages->empty()) tag = first_language(*languages).value_or(*locale);
  return is_persian_language_tag(tag);
}

bool is_persian_language_tag(std::string_view text) {
  if (!text::is_valid_utf8(text)) return false;
  const std::string_view trimmed = text::trim_white_space(text);
  if (trimmed.empty()) return false;
  std::string language(trimmed.substr(0, trimmed.find_first_of("-.@_")));
  for (char& c : language) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  static constexpr std::array<std::string_view, 5> kPersian = {"fa", "fas", "per", "pes", "prs"};
  for (std::string_view code : kPersian) {
    if (language == code) return true;
  }
  return false;
}

}  // namespace shared_signin
