/*
 * Checks how the language choice is derived from environment variables and how a single language
 * tag is recognised as Persian. Both are tables of input and expected answer. The first sets four
 * variables for each row, and the second passes the tag directly.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "scoped_env.h"
#include "shared_signin/locale.h"

namespace shared_signin {
namespace {

using Value = std::optional<std::string>;

// An absent value means unset, which is kept apart from an empty or blank string.
struct LocaleCase {
  Value language, lc_all, lc_messages, lang;
  bool persian;
};

// The first of LC_ALL, LC_MESSAGES and LANG that is not blank gives the locale. LANGUAGE overrides
// it only when a locale is set and is not C or POSIX, and its first non-empty item decides:
// "en:fa" with fa_IR is false, ":fa" with en_US is true.
TEST(LocalePrefersPersian, Table) {
  const LocaleCase cases[] = {
      {{}, {}, {}, "fa_IR.UTF-8", true},
      {"fa", {}, {}, "en_US.UTF-8", true},
      {"fa", {}, {}, {}, false},
      {{}, {}, {}, {}, false},
      {"fa", {}, {}, "C.UTF-8", false},
      {"fa", {}, {}, "C", false},
      {"fa", {}, {}, "POSIX", false},
      {"fa", {}, {}, "c", true},
      {"fa", {}, {}, "posix", true},
      {{}, "", "   ", "fa_IR", true},
      {{}, "en_US.UTF-8", {}, "fa_IR.UTF-8", false},
      {{}, {}, "fa_IR", "en_US", true},
      {"en:fa", {}, {}, "fa_IR", false},
      {":fa", {}, {}, "en_US", true},
      {" : fa ", {}, {}, "en_US", true},
      {"::", {}, {}, "fa_IR", true},
      {"   ", {}, {}, "fa_IR", true},
      {"   ", {}, {}, "en_US", false},
      {{}, {}, {}, "  fa_IR  ", true},
      {{}, {}, {}, "\xE2\x80\x83" "fa_IR\xC2\xA0", true},  // Unicode spaces are trimmed
      {"\xFF", {}, {}, "fa_IR", true},   // a LANGUAGE that is not UTF-8 counts as absent
      {{}, "\xFF", {}, "fa_IR", true},   // so does such a locale
      {"fa", "C.UTF-8", {}, "fa_IR", false},
      {"de", {}, {}, "fa_IR", false},
  };
  for (const auto& c : cases) {
    ScopedEnv env;
    env.set("LANGUAGE", c.language);
    env.set("LC_ALL", c.lc_all);
    env.set("LC_MESSAGES", c.lc_messages);
    env.set("LANG", c.lang);
    EXPECT_EQ(locale_prefers_persian(), c.persian)
        << "LANGUAGE=" << c.language.value_or("(unset)") << " LC_ALL=" << c.lc_all.value_or("(unset)")
        << " LC_MESSAGES=" << c.lc_messages.value_or("(unset)") << " LANG=" << c.lang.value_or("(unset)");
  }
}

// The part before a separator must match as a whole, in any case: "fas" passes, "far" and "fars"
// do not. A space inside is no separator.
TEST(IsPersianLanguageTag, Table) {
  const std::pair<std::string, bool> cases[] = {
      {"fa", true},        {"FA", true},         {"fa-IR", true},     {"fa.UTF-8", true},
      {"Per", true},       {"pes_IR", true},     {"prs-AF", true},    {"fas", true},
      {"fa@latin", true},  {" fa ", true},       {"\tfa_IR\n", true}, {"fars", false},
      {"f", false},        {"far", false},       {"", false},         {"_fa", false},
      {"en", false},       {"   ", false},       {"fa IR", false},    {"\xC4\xB1r", false},
      {"f\xC3\xA1", false},  // "fá"
      {"FA\xE2\x80\x8B", false},  // a zero-width space is not white space
  };
  for (const auto& [tag, persian] : cases) EXPECT_EQ(is_persian_language_tag(tag), persian) << tag;
}

}  // namespace
}  // namespace shared_signin
