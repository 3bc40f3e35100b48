// The update chunks' base64 reader: the lenient rules, and agreement with a
// strict decoder on every length and on text broken into lines.
#include <gtest/gtest.h>
#include <glib.h>

#include <random>
#include <string>
#include <vector>

#include "update/lenient_base64.h"

namespace shell {
namespace {

// Turns the decoder's negative length into nullopt. A refusal thus stays apart from an empty
// result, which "" and "=QUJD" both give.
std::optional<std::string> decode(std::string_view text) {
    // The decoder gets only a bare pointer, so the capacity must cover whatever a text of this
    // size can decode to. The check below ties the two functions together.
    std::vector<std::uint8_t> out(lenient_base64_capacity(text.size()));
    const std::ptrdiff_t length = decode_lenient_base64(text, out.data());
    if (length < 0) return std::nullopt;
    EXPECT_LE(static_cast<std::size_t>(length), out.size());
    return std::string(out.begin(), out.begin() + length);
}

struct Base64Case {
    const char* what;
    std::string text;
    std::optional<std::string> bytes;  // nullopt: "bad base64"
};

void PrintTo(const Base64Case& c, std::ostream* out) { *out << c.what; }

class LenientBase64 : public ::testing::TestWithParam<Base64Case> {};

TEST_P(LenientBase64, Decodes) { EXPECT_EQ(decode(GetParam().text), GetParam().bytes); }

// A symbol carries 6 bits and only whole bytes are kept: one symbol gives nothing, two give one
// byte, three give two. Left-over bits needn't be zero: "QUJ" ends in the bits 01 and still gives
// "AB". Blank, tab, CR and LF are skipped, even inside a group. The first "=" ends the reading, so
// "QUJD=!!" is "ABC", while a "!" with no "=" before it is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, LenientBase64,
    ::testing::Values(Base64Case{"one_group", "QUJD", "ABC"},
                      Base64Case{"line_feed_and_padding", "QUJD\nRA==", "ABCD"},
                      Base64Case{"two_symbols", "QQ", "A"},
                      Base64Case{"one_symbol", "Q", ""},
                      Base64Case{"rubbish_after_the_end", "QUJD=!!", "ABC"},
                      Base64Case{"bad_symbol", "QU*D", std::nullopt},
                      Base64Case{"empty", "", ""},
                      Base64Case{"only_white_space", " \t\r\n", ""},
                      Base64Case{"white_space_everywhere", " Q\tU\rJ\nD ", "ABC"},
                      Base64Case{"white_space_inside_groups", "QU JDRA\r\n==", "ABCD"},
                      Base64Case{"padding_first", "=QUJD", ""},
                      Base64Case{"one_pad_then_more", "QUI=QUJD", "AB"},
                      Base64Case{"plus_and_slash", "+/+/", "\xfb\xff\xbf"},
                      Base64Case{"url_alphabet_refused", "-_-_", std::nullopt},
                      Base64Case{"form_feed_refused", "QUJD\f", std::nullopt},
                      Base64Case{"nul_refused", std::string("QU\0D", 4), std::nullopt},
                      Base64Case{"high_byte_refused", "QUJD\xc3\xa9", std::nullopt},
                      Base64Case{"bad_symbol_after_groups", "QUJDQUJDQUJD!", std::nullopt},
                      Base64Case{"three_symbols", "QUJ", "AB"}));

// GLib's encoder is the reference: standard alphabet, padded, no line breaks. Its text is copied
// so that the allocation can be freed here.
std::string strict_encode(const std::string& bytes) {
    gchar* text = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
    std::string out(text);
    g_free(text);
    return out;
}

TEST(LenientBase64, AgreesWithAStrictDecoderOnEveryLength) {
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    // Lengths 0 to 199 take in texts with no, one and two pads. From 58 bytes on, which make 80
    // symbols, the text needs more than one line below.
    for (std::size_t length = 0; length < 200; ++length) {
        std::string bytes(length, '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        const std::string text = strict_encode(bytes);
        EXPECT_EQ(decode(text), bytes) << length;
        // The same text in lines of 76 symbols, with CR LF, as mail encoders write it.
        std::string lines;
        // 76 is a multiple of 4, so these breaks fall between groups. Breaks inside a group are
        // left to the table above.
        for (std::size_t at = 0; at < text.size(); at += 76) lines += text.substr(at, 76) + "\r\n";
        EXPECT_EQ(decode(lines), bytes) << length;
    }
}

TEST(LenientBase64, AMegabyteInLines) {
    std::mt19937 random(11);
    // 1048576 bytes are 349525 groups of three and one byte over, so the text ends in two pads. It
    // has 1398104 symbols, which makes 21846 lines of up to 64 below.
    std::string bytes(1 << 20, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    const std::string text = strict_encode(bytes);
    std::string lines;
    for (std::size_t at = 0; at < text.size(); at += 64) lines += text.substr(at, 64) + "\n";
    EXPECT_EQ(decode(text), bytes);
    EXPECT_EQ(decode(lines), bytes);
}

}  // namespace
}  // namespace shell
