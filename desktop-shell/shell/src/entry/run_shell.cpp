#include "run_shell.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>

#include "command_line_modes.h"
#include "module_entries.h"
#include "private_module.h"

namespace shell {

int run_shell(int argc, char** argv) {
    std::span<char* const> args(argv, static_cast<std::size_t>(argc));
    if (std::optional<int> status = run_command_line_mode(args)) std::exit(*status);

    // Nothing has been set or started yet: the window module begins with the
    // environment defaults, while the process still has only this thread.
    char error[kModuleErrorSize];
    const ModuleMain window_main = load_module_entry(kWindowModule, error);
    if (window_main == nullptr) {
        std::fprintf(stderr, "error while running movek desktop shell: %s\n", error);
        std::abort();
    }
    return window_main(argc, argv);
}

}  // namespace shell
