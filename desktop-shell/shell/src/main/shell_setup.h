// What the setup hook needs from start-up.
#pragma once

#include <string>

namespace shell {

struct ShellSetup {
    std::string title;          // the main window's title
    std::string start_address;  // the chosen start address, as given
};

}  // namespace shell
