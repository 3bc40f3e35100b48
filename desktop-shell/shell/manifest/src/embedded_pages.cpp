#include "manifest/embedded_pages.h"

#include <cstdio>
#include <utility>

#include "brotli_stream.h"
#include "placeholder_page.h"

namespace shell::manifest {

EmbeddedPages::EmbeddedPages(PageTable pages, HashList global_hashes, PageHashes page_hashes)
    : pages_(std::move(pages)), global_hashes_(global_hashes), page_hashes_(std::move(page_hashes)) {}

EmbeddedPages EmbeddedPages::builtin() {
    return EmbeddedPages({{"/index.html", embedded::placeholder_page()}}, {}, {});
}

void EmbeddedPages::setup(webview::App&) {}

std::optional<std::vector<std::uint8_t>> EmbeddedPages::get(std::string_view path) const {
    const auto page = pages_.find(path);
    if (page == pages_.end()) return std::nullopt;
    auto bytes = brotli_decompress(page->second);
    if (!bytes) {
        std::fprintf(stderr, "embedded page %.*s does not decompress\n", static_cast<int>(path.size()), path.data());
    }
    return bytes;
}

std::vector<std::pair<std::string, std::span<const std::uint8_t>>> EmbeddedPages::list() const {
    std::vector<std::pair<std::string, std::span<const std::uint8_t>>> entries;
    for (const auto& [path, bytes] : pages_) entries.emplace_back(std::string(path), bytes);
    return entries;
}

std::vector<std::string> EmbeddedPages::hashes(std::string_view path) const {
    std::vector<std::string> result(global_hashes_.begin(), global_hashes_.end());
    if (const auto own = page_hashes_.find(path); own != page_hashes_.end())
        result.insert(result.end(), own->second.begin(), own->second.end());
    return result;
}

}  // namespace shell::manifest
