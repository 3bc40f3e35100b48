// One manifest, built once for all tests of this program.
#pragma once

#include "manifest/application_manifest.h"

namespace shell::manifest::testing_support {

inline const webview::ApplicationManifest& manifest() {
    static const webview::ApplicationManifest built = build_application_manifest(EmbeddedPages::builtin());
    return built;
}

}  // namespace shell::manifest::testing_support
