#include "signin_log.h"

#include <cstdio>
#include <string>

namespace shell {

void log_signin(std::string_view text) {
    std::string line = "[movek-signin] ";
    line.append(text);
    line.push_back('\n');
    // One write, so lines of several threads never interleave.
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace shell
