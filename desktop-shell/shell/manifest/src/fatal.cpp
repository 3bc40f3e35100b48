#include "fatal.h"

#include <cstdio>
#include <cstdlib>

namespace shell::manifest {

void fail_build(std::string_view message) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
    std::abort();
}

}  // namespace shell::manifest
