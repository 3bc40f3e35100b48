// The page API scripts that the layer adds to every page of the shell.
#pragma once

#include <string_view>
#include <vector>

namespace shell::manifest {

// The webview layer's own page API script, as a list of one.
std::vector<std::string_view> page_api_scripts();

}  // namespace shell::manifest
