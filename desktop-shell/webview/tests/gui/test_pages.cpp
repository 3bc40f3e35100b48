/*
 * Reads page files from the pages folder and offers them to the application as its page provider.
 * The HTTP server and the custom scheme use the same read_page(), so a page has the same bytes on
 * each road.
 */
#include "test_pages.h"

#include <fstream>
#include <iterator>

#include "harness.h"

namespace gui_test {

std::vector<std::uint8_t> read_page(const std::string& name) {
    // Any name with two dots in a row gives the empty result of a missing file, even `a..b.html`.
    if (name.find("..") != std::string::npos) return {};
    std::ifstream in(pages_dir() + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

namespace {

class FilePages final : public webview::PageProvider {
public:
    void setup(webview::App&) override {}
    std::optional<std::vector<std::uint8_t>> get(std::string_view path) const override {
        auto bytes = read_page(std::string(path));
        // An empty file counts as not found.
        if (bytes.empty()) return std::nullopt;
        return bytes;
    }
    std::vector<std::pair<std::string, std::span<const std::uint8_t>>> list() const override { return {}; }
    std::vector<std::string> hashes(std::string_view) const override { return {}; }
};

}  // namespace

std::unique_ptr<webview::PageProvider> make_test_pages() { return std::make_unique<FilePages>(); }

}  // namespace gui_test
