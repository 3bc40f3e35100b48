#include "private_module.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifndef MOVEK_PRIVATE_MODULE_DIR
#error "MOVEK_PRIVATE_MODULE_DIR: the modules' folder relative to the program's folder"
#endif

namespace shell {
namespace {

constexpr const char* kOwnExecutable = "/proc/self/exe";
// What the kernel adds to the link when the program's file has been replaced
// or removed since it started (a self-update, a package upgrade).
constexpr const char kDeletedMark[] = " (deleted)";
constexpr std::size_t kDeletedMarkLength = sizeof kDeletedMark - 1;

}  // namespace

bool private_module_path(const char* program_path, const char* file, char* out, std::size_t size) {
    std::size_t length = std::strlen(program_path);
    if (length >= kDeletedMarkLength &&
        std::memcmp(program_path + length - kDeletedMarkLength, kDeletedMark, kDeletedMarkLength) == 0) {
        length -= kDeletedMarkLength;
    }
    // The program's folder: everything up to its last slash.
    std::size_t folder = length;
    while (folder > 0 && program_path[folder - 1] != '/') --folder;
    const int written =
        std::snprintf(out, size, "%.*s%s/%s", static_cast<int>(folder), program_path, MOVEK_PRIVATE_MODULE_DIR, file);
    return written > 0 && static_cast<std::size_t>(written) < size;
}

ModuleMain load_module_entry(const ModuleEntry& entry, char (&error)[kModuleErrorSize]) {
    char program[PATH_MAX];
    const ssize_t length = readlink(kOwnExecutable, program, sizeof program);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof program) {
        std::snprintf(error, sizeof error, "cannot find the running program (%s: %s)", kOwnExecutable,
                      length < 0 ? std::strerror(errno) : "path too long");
        return nullptr;
    }
    program[length] = '\0';
    char path[PATH_MAX];
    if (!private_module_path(program, entry.file, path, sizeof path)) {
        std::snprintf(error, sizeof error, "cannot load %s: the path is too long", entry.file);
        return nullptr;
    }
    // Lazy binding and the global scope, as for libraries linked into a
    // program: the modules that GTK and GIO load themselves see them as ever.
    void* handle = dlopen(path, RTLD_LAZY | RTLD_GLOBAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        std::snprintf(error, sizeof error, "cannot load %s", why != nullptr ? why : path);
        return nullptr;
    }
    void* function = dlsym(handle, entry.symbol);
    if (function == nullptr) {
        std::snprintf(error, sizeof error, "%s has no %s", path, entry.symbol);
        return nullptr;
    }
    error[0] = '\0';
    return reinterpret_cast<ModuleMain>(function);
}

}  // namespace shell
