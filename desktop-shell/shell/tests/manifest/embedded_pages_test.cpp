// The placeholder page table: exact look-up, decompression on every read.
#include <gtest/gtest.h>

#include <string>

#include "brotli_stream.h"
#include "manifest/embedded_pages.h"
#include "manifest_fixture.h"
#include "placeholder_page.h"

namespace {

using shell::manifest::EmbeddedPages;

std::string as_text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// The line count pins the comment inside the page: the checked opening holds one line end and the
// checked ending two, so a count of 10 leaves seven within the comment itself.
TEST(EmbeddedPages, IndexDecompressesToThePlaceholderPage) {
    const auto page = EmbeddedPages::builtin().get("/index.html");
    ASSERT_TRUE(page);
    const std::string text = as_text(*page);
    EXPECT_TRUE(text.starts_with("<!doctype html>\n<!--")) << text;
    EXPECT_TRUE(text.ends_with("-->\n<html><body></body></html>\n")) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 10);
}

TEST(EmbeddedPages, EveryReadDecompressesIntoANewBuffer) {
    const EmbeddedPages pages = EmbeddedPages::builtin();
    auto first = pages.get("/index.html");
    auto second = pages.get("/index.html");
    // Both results stay alive until the address check below. Had the first buffer been freed
    // before the second read, the allocator could hand out the same address again and equal
    // pointers would prove nothing.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, *second);
    EXPECT_NE(first->data(), second->data());
}

// Near misses of the one stored path. They pin down that the look-up compares the text as given:
// no leading slash is added, no query cut off, no letter case folded and no dot segment resolved.
class NotAPage : public testing::TestWithParam<const char*> {};

TEST_P(NotAPage, YieldsNothing) { EXPECT_FALSE(EmbeddedPages::builtin().get(GetParam())); }

INSTANTIATE_TEST_SUITE_P(Paths, NotAPage,
                         testing::Values("/index.htm", "index.html", "/", "", "/index.html/", "//index.html",
                                         "/INDEX.HTML", "/index.html?x=1", "/./index.html"));

TEST(EmbeddedPages, ListGivesTheStoredCompressedBytes) {
    const auto entries = EmbeddedPages::builtin().list();
    // Stops the test before entries[0] is read from an empty list.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].first, "/index.html");
    const auto stored = embedded::placeholder_page();
    EXPECT_EQ(entries[0].second.data(), stored.data());  // a view into program data, not a copy
    EXPECT_EQ(entries[0].second.size(), stored.size());
    const auto page = EmbeddedPages::builtin().get("/index.html");
    ASSERT_TRUE(page);
    // Fails if the table held the page uncompressed, since both sizes would then be equal.
    EXPECT_LT(stored.size(), page->size());
}

TEST(EmbeddedPages, HasNoContentSecurityHashes) {
    const EmbeddedPages pages = EmbeddedPages::builtin();
    for (const char* path : {"/index.html", "/", "anything"}) EXPECT_TRUE(pages.hashes(path).empty()) << path;
}

TEST(EmbeddedPages, HashesAreTheGlobalOnesThenThePagesOwn) {
    static constexpr std::string_view kGlobal[] = {"'sha256-g1'", "'sha256-g2'"};
    static constexpr std::string_view kOwn[] = {"'sha256-p'"};
    // The page table is empty here, yet /a.html gets its own hash: hashes come from their own map
    // and do not depend on a page being stored. A path without an entry, such as /b.html, still
    // gets the global ones.
    const EmbeddedPages pages({}, kGlobal, {{"/a.html", kOwn}});
    EXPECT_EQ(pages.hashes("/a.html"), (std::vector<std::string>{"'sha256-g1'", "'sha256-g2'", "'sha256-p'"}));
    EXPECT_EQ(pages.hashes("/b.html"), (std::vector<std::string>{"'sha256-g1'", "'sha256-g2'"}));
}

TEST(EmbeddedPages, ManifestHoldsTheSamePages) {
    const auto& pages = *shell::manifest::testing_support::manifest().pages;
    ASSERT_EQ(pages.list().size(), 1u);
    EXPECT_TRUE(pages.get("/index.html"));
}

// The path is found but its bytes do not decode, and the caller sees the same empty result as for
// an unknown path.
TEST(EmbeddedPages, ACorruptStoredPageYieldsNothing) {
    static constexpr std::uint8_t kGarbage[] = {0xff, 0xff, 0xff, 0xff, 0x00, 0x12};
    const EmbeddedPages pages({{"/bad.html", kGarbage}}, {}, {});
    EXPECT_FALSE(pages.get("/bad.html"));
}

TEST(BrotliDecompress, RefusesTruncatedAndTrailingBytes) {
    const auto stored = embedded::placeholder_page();
    const std::vector<std::uint8_t> whole(stored.begin(), stored.end());
    // The baseline: the unchanged bytes decode, so the refusals below come from the change made to
    // them.
    EXPECT_TRUE(shell::manifest::brotli_decompress(whole));
    EXPECT_FALSE(shell::manifest::brotli_decompress(std::span(whole).first(whole.size() / 2)));
    std::vector<std::uint8_t> trailing = whole;
    // One byte after a complete stream is enough for a refusal, so decoding has to account for the
    // input up to its end. Empty input is refused too, rather than read as an empty page.
    trailing.push_back(0);
    EXPECT_FALSE(shell::manifest::brotli_decompress(trailing));
    EXPECT_FALSE(shell::manifest::brotli_decompress({}));
}

}  // namespace
