/*
 * Checks how the start language is taken from the locale variables: the part before a separator
 * counts if it is two bytes long, and it comes out in lower case. Values that do not fit are
 * passed over for the next variable, and an empty text results when none fits. Each case brings
 * its own variables through a look-up function, so the process environment plays no part.
 */
#include "boot_language.h"

#include <gtest/gtest.h>

#include <ostream>

#include <map>
#include <string>

namespace shell {
namespace {

struct Case {
    const char* name;
    std::map<std::string, std::string> env;
    const char* expected;
};

// Names the case in test listings, instead of a dump of its bytes.
[[maybe_unused]] void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class BootLanguage : public testing::TestWithParam<Case> {};

TEST_P(BootLanguage, TakesTheFirstTwoLetterLanguage) {
    const Case& c = GetParam();
    // Null stands for an unset variable, as with getenv. The returned pointer belongs to the
    // case's map, which outlives the call.
    auto lookup = [&c](const char* name) -> const char* {
        auto it = c.env.find(name);
        return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(boot_language_from(lookup), c.expected);
}

// A three-letter language is passed over, not cut down to two letters. The function at the end
// turns the case names into test names, so they must be unique and hold just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BootLanguage,
    testing::Values(Case{"c_passed_over", {{"LC_MESSAGES", "C"}, {"LANG", "fa_IR.UTF-8"}}, "fa"},
                    Case{"hyphen", {{"LANG", "en-US"}}, "en"},
                    Case{"posix_alone", {{"LANG", "POSIX"}}, ""},
                    Case{"nothing_set", {}, ""},
                    Case{"lc_all_first", {{"LC_ALL", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "fa_IR"}}, "de"},
                    Case{"empty_is_passed_over", {{"LC_ALL", ""}, {"LANG", "fa"}}, "fa"},
                    Case{"lower_cased", {{"LANG", "FA_ir"}}, "fa"},
                    Case{"at_sign", {{"LANG", "sr@latin"}}, "sr"},
                    Case{"dot", {{"LANG", "ru.KOI8-R"}}, "ru"},
                    Case{"three_letters", {{"LANG", "fas_IR"}, {"LC_ALL", "ckb"}}, ""},
                    // The rule counts bytes: "É" lower-cases to "é", two bytes.
                    Case{"one_letter_of_two_bytes", {{"LANG", "\xc3\x89_FR"}}, "\xc3\xa9"},
                    Case{"non_ascii_three_bytes", {{"LANG", "\xc3\x89x_FR"}}, ""},
                    Case{"invalid_utf8_skipped", {{"LC_ALL", "\xff\xfe"}, {"LANG", "fa_IR"}}, "fa"},
                    Case{"language_is_not_read", {{"LANGUAGE", "fa"}}, ""}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shell
