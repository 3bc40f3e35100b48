// The window module's entry: the windowed shell, reached from the program
// once it has found that no command-line mode was asked for.
#include "module_entries.h"
#include "startup.h"

extern "C" __attribute__((visibility("default"))) int movek_kavels_window_main_v1(int argc, char** argv) {
    return shell::run_windowed_shell(argc, argv);
}
