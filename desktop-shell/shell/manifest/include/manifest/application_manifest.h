// The application's start-up record for the webview layer: settings,
// identity, window icon, its own pages, the page API script and the command
// authority. Everything in it is fixed when the program is built.
#pragma once

#include <string_view>

#include "manifest/embedded_pages.h"
#include "webview/manifest.h"

namespace shell::manifest {

inline constexpr std::string_view kProductName = "Movek-kavels";
inline constexpr std::string_view kVersionText = "1.0.0";
inline constexpr std::string_view kIdentifier = "io.movek.desktop.kavels";

// Builds the whole record. Never fails: a fault in the built-in data (a
// version that does not parse, a pattern that does not compile) is written to
// standard error and aborts the process.
webview::ApplicationManifest build_application_manifest(EmbeddedPages pages);

// The version text parsed as a semantic version; aborts with the parse error.
webview::SemVer parse_builtin_version(std::string_view text);

}  // namespace shell::manifest
