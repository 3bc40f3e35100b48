// What the speaking command hands the speech program: the kept text, the
// rate and the language part.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "speech/speech_request.h"

namespace shell::speech {
namespace {

std::string repeat(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

struct RateCase {
    float rate;
    int expected;
};

class SpeechRate : public testing::TestWithParam<RateCase> {};

TEST_P(SpeechRate, ClampsScalesAndRoundsInSinglePrecision) {
    EXPECT_EQ(speech_rate(GetParam().rate), GetParam().expected) << "rate " << GetParam().rate;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpeechRate,
    testing::Values(RateCase{1.0f, 0}, RateCase{0.05f, -90}, RateCase{0.0f, -90}, RateCase{-7.0f, -90},
                    RateCase{0.1f, -90}, RateCase{3.0f, 100}, RateCase{2.0f, 100}, RateCase{1.5f, 50},
                    // halves go away from zero, both ways
                    RateCase{1.125f, 13}, RateCase{0.875f, -13}, RateCase{1.005f, 0},
                    // 0.985 is a hair above 0.985 in single precision: -1.4999986 gives -1
                    // (the same arithmetic on the double 0.985 would give -2)
                    RateCase{static_cast<float>(0.985), -1}, RateCase{1e30f, 100},
                    RateCase{std::numeric_limits<float>::infinity(), 100},
                    RateCase{-std::numeric_limits<float>::infinity(), -90}));

TEST(FirstCharacters, CountsUnicodeScalarValuesNotBytes) {
    EXPECT_EQ(first_characters("hello", 3), "hel");
    EXPECT_EQ(first_characters("hi", 400), "hi");
    EXPECT_EQ(first_characters("", 400), "");
    const std::string persian = repeat("\u0633", 500);  // two bytes each
    EXPECT_EQ(first_characters(persian, 400), repeat("\u0633", 400));
    // A character outside the Basic Multilingual Plane is one value (four
    // bytes, two UTF-16 code units): 400 of them are kept whole.
    const std::string faces = repeat("\U0001F600", 450);
    EXPECT_EQ(first_characters(faces, 400), repeat("\U0001F600", 400));
    EXPECT_EQ(first_characters(repeat("a", 399) + "\U0001F600" + "bc", 400), repeat("a", 399) + "\U0001F600");
}

TEST(FirstCharacters, InvalidBytesCountOneEachAndNeverSplitAValue) {
    EXPECT_EQ(first_characters("\xff\xfe" "abc", 3), "\xff\xfe" "a");
    EXPECT_EQ(first_characters("\xe2\x82", 1), "\xe2");        // a cut-off three-byte form
    EXPECT_EQ(first_characters("\xc3\xa9z", 1), "\xc3\xa9");   // é
}

TEST(IsBlank, UnicodeWhiteSpaceOnly) {
    EXPECT_TRUE(is_blank(""));
    EXPECT_TRUE(is_blank(" \t\r\n\v\f"));
    EXPECT_TRUE(is_blank("\u00a0\u3000\u2003\u2028\u0085"));
    EXPECT_TRUE(is_blank(repeat(" ", 400)));
    EXPECT_FALSE(is_blank("  hi "));
    EXPECT_FALSE(is_blank("\u200b"));  // zero width space is not white space
    EXPECT_FALSE(is_blank("\ufeff"));
    EXPECT_FALSE(is_blank(" \xff "));
}

TEST(LanguagePart, BeforeTheFirstDashOrUnderscore) {
    EXPECT_EQ(language_part("fa-IR"), "fa");
    EXPECT_EQ(language_part("en_US"), "en");
    EXPECT_EQ(language_part("zh_Hant-TW"), "zh");
    EXPECT_EQ(language_part("de"), "de");
    EXPECT_EQ(language_part(""), "");
    EXPECT_EQ(language_part("-x"), "");
}

using Args = std::vector<std::string>;

TEST(SpeakArguments, RateThenLanguageThenTheTextLastAfterDoubleDash) {
    const std::string en = "en_US", empty;
    EXPECT_EQ(speak_arguments("  hi ", nullptr, 1.0f), (Args{"-r", "0", "--", "  hi "}));
    EXPECT_EQ(speak_arguments("hi", &en, 0.05f), (Args{"-r", "-90", "-l", "en", "--", "hi"}));
    EXPECT_EQ(speak_arguments("hi", &empty, 3.0f), (Args{"-r", "100", "-l", "", "--", "hi"}));
    // A text that looks like options is still only the text.
    EXPECT_EQ(speak_arguments("-h hello", nullptr, 1.0f), (Args{"-r", "0", "--", "-h hello"}));
    EXPECT_EQ(speak_arguments("--", nullptr, 1.0f), (Args{"-r", "0", "--", "--"}));
}

}  // namespace
}  // namespace shell::speech
