// Start-up failures of the manifest: the built-in data is fixed, so any of
// them is a fault of the build, reported on standard error before aborting.
#pragma once

#include <string_view>

namespace shell::manifest {

[[noreturn]] void fail_build(std::string_view message);

}  // namespace shell::manifest
