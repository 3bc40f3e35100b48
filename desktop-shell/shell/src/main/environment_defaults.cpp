/*
 * Exports "1" for those of two WebKit variables that the environment lacks; a failed setenv
 * aborts, so start-up never goes on with only part of the defaults applied.
 */
#include "environment_defaults.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace shell {

void set_env_one(const char* name) {
    if (setenv(name, "1", 1) != 0) {
        std::fprintf(stderr, "failed to set %s: %s\n", name, std::strerror(errno));
        std::abort();
    }
}

void apply_environment_defaults() {
    for (const char* name : {"WEBKIT_DISABLE_DMABUF_RENDERER", "WEBKIT_DISABLE_COMPOSITING_MODE"}) {
        if (std::getenv(name) == nullptr) set_env_one(name);
    }
}

}  // namespace shell
