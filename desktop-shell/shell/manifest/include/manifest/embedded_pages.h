// The application's own pages, stored brotli-compressed in read-only program
// data and decompressed on every read. The tables hold views only: copying
// an EmbeddedPages copies no page bytes.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string_view>

#include "webview/manifest.h"

namespace shell::manifest {

class EmbeddedPages final : public webview::PageProvider {
public:
    using PageTable = std::map<std::string_view, std::span<const std::uint8_t>>;  // path -> brotli stream
    using HashList = std::span<const std::string_view>;
    using PageHashes = std::map<std::string_view, HashList>;

    EmbeddedPages(PageTable pages, HashList global_hashes, PageHashes page_hashes);

    // The built-in table: the placeholder page "/index.html".
    static EmbeddedPages builtin();

    void setup(webview::App& app) override;
    std::optional<std::vector<std::uint8_t>> get(std::string_view path) const override;
    std::vector<std::pair<std::string, std::span<const std::uint8_t>>> list() const override;
    std::vector<std::string> hashes(std::string_view path) const override;

private:
    PageTable pages_;
    HashList global_hashes_;
    PageHashes page_hashes_;
};

}  // namespace shell::manifest
