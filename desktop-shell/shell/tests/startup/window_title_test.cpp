/*
 * Checks the window title in Persian and in English, first by a plain flag and then by the locale
 * variables of the process. The fixture saves and clears those variables before a test and puts
 * them back after it, so a test sees only what it sets itself.
 */
#include "window_title.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "movek/build_config.h"

namespace shell {
namespace {

TEST(WindowTitle, PersianOrEnglish) {
    EXPECT_EQ(window_title_for(true), movek::config::kWindowTitleFa);
    EXPECT_EQ(window_title_for(false), "Kavels & Ventra");
}

// Sets the locale variables for one test and restores them after.
class LocaleEnv : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // An unset variable is kept as nullopt, apart from one set to an empty text, so that
            // TearDown can unset it again. The value is copied, because getenv's text needn't
            // survive the unsetenv below.
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            value ? setenv(name, value->c_str(), 1) : unsetenv(name);
        }
    }
    // The first three go before LANG when the language of messages is looked up, so a value left
    // in one of them could outweigh the LANG a test sets.
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(LocaleEnv, PersianDesktopGetsThePersianTitle) {
    setenv("LANG", "fa_IR.UTF-8", 1);
    EXPECT_EQ(localized_window_title(), movek::config::kWindowTitleFa);
}

TEST_F(LocaleEnv, OtherDesktopsGetTheEnglishTitle) {
    setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(localized_window_title(), "Kavels & Ventra");
    unsetenv("LANG");
    EXPECT_EQ(localized_window_title(), "Kavels & Ventra");
}

TEST_F(LocaleEnv, ReadsTheEnvironmentOnEveryCall) {
    setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(localized_window_title(), "Kavels & Ventra");
    // A title or locale remembered from the first call would still give English here.
    setenv("LANG", "fa_IR.UTF-8", 1);
    EXPECT_EQ(localized_window_title(), movek::config::kWindowTitleFa);
}

}  // namespace
}  // namespace shell
