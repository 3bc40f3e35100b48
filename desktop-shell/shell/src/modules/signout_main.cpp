// The sign-out module's entry: the command-line sign-out everywhere.
#include <cstdio>
#include <string>

#include "module_entries.h"
#include "shared_signin/context.h"
#include "shared_signin/signout.h"

namespace {

void write_line(std::FILE* stream, const std::string& line) {
    std::fputs(line.c_str(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

// The context, with its HTTP client, is dropped before the status goes back
// to the program, which then exits.
int sign_out_everywhere_once() {
    shared_signin::SigninContext ctx = shared_signin::new_signin_context();
    const auto outcome = shared_signin::sign_out_everywhere(ctx);
    if (!outcome) {
        write_line(stderr,
                   "shared sign-in: sign-out failed (" + shared_signin::signin_error_code(outcome.error()) + ")");
        return 2;
    }
    write_line(stdout,
               *outcome ? "shared sign-in: signed out (record removed)" : "shared sign-in: signed out (no record)");
    return 0;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int movek_kavels_signout_main_v1(int, char**) {
    return sign_out_everywhere_once();
}
