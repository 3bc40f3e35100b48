#include "page_api_scripts.h"

#include "webview/page_api.h"

namespace shell::manifest {

std::vector<std::string_view> page_api_scripts() { return {webview::page_api_script()}; }

}  // namespace shell::manifest
