// Installer names from pages: what is kept, what is refused, and the kind.
#include <gtest/gtest.h>

#include <string>

#include "update/installer_name.h"

namespace shell {
namespace {

struct NameCase {
    const char* what;
    std::string filename;
    std::string expected;  // the cleaned name, or the error text
    bool ok;
};

// Prints the label and not the name under test, which may hold control characters or bytes that
// aren't UTF-8.
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.what; }

class InstallerNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(InstallerNames, CleanOrRefuse) {
    const NameCase& c = GetParam();
    const auto name = clean_installer_name(c.filename);
    if (c.ok) {
        // On a mismatch the other half of the result is printed: the error where a name was due,
        // and below, the name where a refusal was due.
        ASSERT_TRUE(name) << name.error().message;
        EXPECT_EQ(name.value(), c.expected);
    } else {
        ASSERT_FALSE(name) << name.value();
        EXPECT_EQ(name.error().message, c.expected);
    }
}

// With an ending of four characters these make names of 128 and 129, one on each side of the
// greatest length accepted.
const std::string k124(124, 'a');
const std::string k125(125, 'a');

// The rows also fix the order of the steps. The folder part goes first, up to the last slash or
// backslash, whichever comes later: "..\dir/Setup 2.EXE" leaves "Setup 2.EXE", and without the
// blank "Setup2.EXE". The length is taken after cleaning: 124 letters, six "!" and ".exe" are 134
// characters before it and 128 after, which is accepted. The kind is judged after that, so a name
// with nothing left is a bad name and not an unsupported kind.
INSTANTIATE_TEST_SUITE_P(
    Cases, InstallerNames,
    ::testing::Values(
        NameCase{"folders_and_blanks", "..\\dir/Setup 2.EXE", "Setup2.EXE", true},
        NameCase{"backslash_last", "a/b\\kavels.msi", "kavels.msi", true},
        NameCase{"slash_last", "a\\b/kavels.deb", "kavels.deb", true},
        NameCase{"keeps_case", "Kavels-1.0_x64.AppImage", "Kavels-1.0_x64.AppImage", true},
        NameCase{"trims_dots", "...kavels.deb..", "kavels.deb", true},
        NameCase{"drops_non_ascii", "k\xc3\xa4vels\xef\xbf\xbd.exe", "kvels.exe", true},
        NameCase{"drops_controls", "kav\nels\t.exe\x01", "kavels.exe", true},
        // Trimming the dot leaves "deb", which ends in no kind.
        NameCase{"only_an_ending", ".deb", "unsupported installer kind", false},
        NameCase{"dots_only", ".../..", "bad installer name", false},
        NameCase{"two_dots", "..", "bad installer name", false},
        NameCase{"empty", "", "bad installer name", false},
        NameCase{"ends_in_a_slash", "kavels.deb/", "bad installer name", false},
        NameCase{"nothing_kept", "\xd8\xa8\xd8\xa7 !", "bad installer name", false},
        NameCase{"zip", "x.zip", "unsupported installer kind", false},
        NameCase{"ending_inside", "x.exe.txt", "unsupported installer kind", false},
        NameCase{"longest", k124 + ".exe", k124 + ".exe", true},
        NameCase{"one_too_long", k125 + ".exe", "bad installer name", false},
        NameCase{"long_before_cleaning", k124 + "!!!!!!.exe", k124 + ".exe", true},
        NameCase{"dots_trimmed_before_the_length", "...." + k124 + ".exe", k124 + ".exe", true}));

// The ending counts with its dot, so a bare "exe" has no kind. An unknown ending gives nullopt
// here, not an error text.
TEST(InstallerKinds, ByTheLowerCasedEnding) {
    EXPECT_EQ(installer_kind("a.EXE"), InstallerKind::Exe);
    EXPECT_EQ(installer_kind("a.Msi"), InstallerKind::Msi);
    EXPECT_EQ(installer_kind("a.appimage"), InstallerKind::AppImage);
    EXPECT_EQ(installer_kind("a.APPIMAGE"), InstallerKind::AppImage);
    EXPECT_EQ(installer_kind("a.deb"), InstallerKind::Deb);
    EXPECT_EQ(installer_kind("a.rpm"), std::nullopt);
    EXPECT_EQ(installer_kind("exe"), std::nullopt);
}

}  // namespace
}  // namespace shell
