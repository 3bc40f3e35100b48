// Finds and loads one of the package's private modules (module_entries.h)
// from the private library folder beside the running program. Plain C
// library calls only: the program links nothing but the C library, so that a
// module's libraries find their symbols as fast as in a program linked with
// them (every library that the program brings is searched first).
#pragma once

#include <cstddef>

#include "module_entries.h"

namespace shell {

// Writes the path of the module file `file` for the program at
// `program_path` (an absolute path, as /proc/self/exe gives it, possibly
// ending in " (deleted)") into `out`; false when it does not fit.
bool private_module_path(const char* program_path, const char* file, char* out, std::size_t size);

// Room for a reason why a module could not be loaded.
inline constexpr std::size_t kModuleErrorSize = 4096 + 512;

// Loads the module of the running program (/proc/self/exe) and looks up its
// entry; null with the reason in `error` when it cannot. Only an absolute
// path is loaded: no library search path applies. The module stays loaded
// for the life of the process.
ModuleMain load_module_entry(const ModuleEntry& entry, char (&error)[kModuleErrorSize]);

}  // namespace shell
