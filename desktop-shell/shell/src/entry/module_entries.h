// The package's private modules, in its private library folder beside the
// program, and the one function that each exports. The program and its
// modules are built and installed together; each entry's name carries the
// interface's version, so a module of another interface is refused at load.
//
// Every entry takes the process arguments as the program got them (the
// program name first) and returns the process exit status.
#pragma once

extern "C" {
// The state mode: reads the shared record and writes its line.
int movek_kavels_state_main_v1(int argc, char** argv);
// The sign-out mode: signs out everywhere and writes its line.
int movek_kavels_signout_main_v1(int argc, char** argv);
// The windowed shell. Does not return while the shell runs.
int movek_kavels_window_main_v1(int argc, char** argv);
}

namespace shell {

using ModuleMain = int (*)(int argc, char** argv);

struct ModuleEntry {
    const char* file;
    const char* symbol;
};

// The store read alone: the sign-in library's store with libsecret.
inline constexpr ModuleEntry kStateModule{"libmovek-kavels-state.so", "movek_kavels_state_main_v1"};
// Sign-out everywhere, with the account-service client (libcurl).
inline constexpr ModuleEntry kSignoutModule{"libmovek-kavels-signout.so", "movek_kavels_signout_main_v1"};
// The window part: GTK, WebKitGTK and the shell on them.
inline constexpr ModuleEntry kWindowModule{"libmovek-kavels-window.so", "movek_kavels_window_main_v1"};

}  // namespace shell
