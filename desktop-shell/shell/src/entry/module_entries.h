// The package's private modules, in its private library folder beside the
// program, and the one function that each exports. The program and its
// modules are built and installed together; each entry's name carries the
// interface's version, so a module of another interface is refused at load.
#pragma once

extern "C" {
// The windowed shell, given the process arguments as the program got them
// (the program name first). Does not return while the shell runs.
int movek_kavels_window_main_v1(int argc, char** argv);

// The sign-out mode: signs out everywhere, writes its line and returns the
// process exit status.
int movek_kavels_signout_main_v1();
}

namespace shell {

// The window part: GTK, WebKitGTK and the shell on them.
struct WindowModuleEntry {
  static constexpr const char* file = "libmovek-kavels-window.so";
  static constexpr const char* symbol = "movek_kavels_window_main_v1";
  using Function = decltype(&movek_kavels_window_main_v1);
};

// Sign-out everywhere with the account-service client (libcurl), whose
// libraries the state mode never needs.
struct SignoutModuleEntry {
  static constexpr const char* file = "libmovek-kavels-signout.so";
  static constexpr const char* symbol = "movek_kavels_signout_main_v1";
  using Function = decltype(&movek_kavels_signout_main_v1);
};

}  // namespace shell
