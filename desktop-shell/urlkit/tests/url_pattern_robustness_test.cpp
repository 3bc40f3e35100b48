// Malformed pattern text of every shape gets an error, never a crash: a fixed
// pseudo-random stream of texts built from the syntax characters.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "urlkit/origin_pattern.h"
#include "urlkit/url_pattern.h"

namespace {

std::string random_text(std::mt19937& random, const std::string& alphabet, std::size_t max_length) {
    std::uniform_int_distribution<std::size_t> length(0, max_length);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text;
    for (std::size_t i = length(random); i > 0; --i) text += alphabet[pick(random)];
    return text;
}

TEST(UrlPatternRobustness, RandomPatternTextsCompileOrExplain) {
    const std::string pattern_alphabet = "/:*?+{}()\\.[]^$|-&a1b_@#%= \xC3\xA9";
    const std::string regex_alphabet = "()[]{}?:<>=!^$.*+|\\-&dwsbBpPqkuxcv0123,aZ_";
    std::mt19937 random(20240611);
    int compiled = 0;
    for (int i = 0; i < 10000; ++i) {
        std::string text = random_text(random, pattern_alphabet, 24);
        if (i % 2 == 0) text = "https://x/(" + random_text(random, regex_alphabet, 20) + ")";
        std::string error;
        const auto pattern = urlkit::UrlPattern::from_string(text, "https://base.example/", {}, &error);
        if (pattern) {
            ++compiled;
            pattern->test("https://base.example/a/b?c#d");
            pattern->exec("https://x/" + text);
        } else {
            EXPECT_FALSE(error.empty()) << text;
        }
        std::string origin_error;
        if (!urlkit::compile_origin_pattern("https://" + text, &origin_error)) {
            EXPECT_FALSE(origin_error.empty()) << text;
        }
    }
    EXPECT_GT(compiled, 500);  // the stream is not all noise
}

}  // namespace
