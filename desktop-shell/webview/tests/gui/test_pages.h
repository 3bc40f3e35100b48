// Test pages served from files in the pages folder.
#pragma once

#include <memory>

#include "webview/manifest.h"

namespace gui_test {

std::unique_ptr<webview::PageProvider> make_test_pages();
// The bytes of a page file, or empty.
std::vector<std::uint8_t> read_page(const std::string& name);

}  // namespace gui_test
