#include "private_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#ifndef MOVEK_PRIVATE_MODULE_DIR
#error "MOVEK_PRIVATE_MODULE_DIR: the modules' folder relative to the program's folder"
#endif

namespace shell {
namespace {

constexpr const char* kOwnExecutable = "/proc/self/exe";
// What the kernel adds to the link when the program's file has been replaced
// or removed since it started (a self-update, a package upgrade).
constexpr std::string_view kDeletedMark = " (deleted)";

bool own_executable_path(std::string& path, std::string& error) {
  path.assign(4096, '\0');
  const ssize_t length = readlink(kOwnExecutable, path.data(), path.size());
  if (length < 0) {
    error = std::string("cannot find the running program (") + kOwnExecutable + ": " +
            std::strerror(errno) + ")";
    return false;
  }
  if (static_cast<std::size_t>(length) >= path.size()) {
    error = "cannot find the running program (its path is too long)";
    return false;
  }
  path.resize(static_cast<std::size_t>(length));
  return true;
}

}  // namespace

std::string private_module_path(std::string_view program_path, std::string_view file) {
  if (program_path.ends_with(kDeletedMark)) program_path.remove_suffix(kDeletedMark.size());
  const std::size_t slash = program_path.rfind('/');
  const std::string folder(slash == std::string_view::npos ? std::string_view(".")
                                                           : program_path.substr(0, slash));
  // The program's path has no symbolic links left (the kernel resolved
  // them), so ".." can be taken away lexically.
  const std::filesystem::path module =
      std::filesystem::path(folder + "/") / MOVEK_PRIVATE_MODULE_DIR / file;
  return module.lexically_normal().string();
}

LoadedEntry load_private_entry(const char* file, const char* symbol) {
  LoadedEntry loaded;
  std::string program;
  if (!own_executable_path(program, loaded.error)) return loaded;
  const std::string path = private_module_path(program, file);
  // Lazy binding and the global scope, as for libraries linked into the
  // program: the window libraries and the modules that they load themselves
  // (GIO, input methods, pixbuf loaders) see each other as they always have.
  void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_GLOBAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    loaded.error = "cannot load " + std::string(why ? why : path);
    return loaded;
  }
  loaded.function = dlsym(handle, symbol);
  if (loaded.function == nullptr) loaded.error = path + " has no " + symbol;
  return loaded;
}

}  // namespace shell
