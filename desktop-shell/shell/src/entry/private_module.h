// Finds and loads one of the package's private modules (module_entries.h),
// from the private library folder beside the running program.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// The path of the module file `file` for the program at `program_path` (an
// absolute path, as /proc/self/exe gives it, possibly ending in " (deleted)").
std::string private_module_path(std::string_view program_path, std::string_view file);

struct LoadedEntry {
  void* function = nullptr;  // null when the module cannot be loaded
  std::string error;         // why not, for the user
};

// Loads the module `file` of the running program (/proc/self/exe) and looks
// up `symbol`. Only an absolute path is loaded: no library search path
// applies. The module stays loaded for the life of the process.
LoadedEntry load_private_entry(const char* file, const char* symbol);

// The entry `Entry` of module_entries.h, or null with `error` set.
template <class Entry>
typename Entry::Function load_module_entry(std::string& error) {
  LoadedEntry loaded = load_private_entry(Entry::file, Entry::symbol);
  error = std::move(loaded.error);
  return reinterpret_cast<typename Entry::Function>(loaded.function);
}

}  // namespace shell
