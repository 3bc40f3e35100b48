#include "detached_process.h"

#include <fcntl.h>
#include <glib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <unistd.h>

#include "os_error.h"

extern char** environ;

namespace shell {

namespace {

// posix_spawn's attributes and file actions, released on every path.
class SpawnSetup {
public:
    SpawnSetup() {
        posix_spawnattr_init(&attributes_);
        posix_spawn_file_actions_init(&actions_);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attributes_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    // The child starts with no blocked signals and the default handling of
    // those a GUI process may ignore or catch.
    int clean_signals() {
        sigset_t none, defaults;
        sigemptyset(&none);
        sigemptyset(&defaults);
        for (int signal : {SIGPIPE, SIGCHLD, SIGINT, SIGTERM, SIGHUP}) sigaddset(&defaults, signal);
        if (int error = posix_spawnattr_setsigmask(&attributes_, &none)) return error;
        if (int error = posix_spawnattr_setsigdefault(&attributes_, &defaults)) return error;
        return posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    int discard_output() {
        for (int fd : {STDOUT_FILENO, STDERR_FILENO}) {
            if (int error = posix_spawn_file_actions_addopen(&actions_, fd, "/dev/null", O_WRONLY, 0)) return error;
        }
        return 0;
    }
    int close_other_descriptors() { return posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1); }

    const posix_spawnattr_t* attributes() const { return &attributes_; }
    const posix_spawn_file_actions_t* actions() const { return &actions_; }

private:
    posix_spawnattr_t attributes_;
    posix_spawn_file_actions_t actions_;
};

void reaped(GPid pid, gint, gpointer) { g_spawn_close_pid(pid); }

}  // namespace

webview::Status start_detached_process(const DetachedProcess& process) {
    SpawnSetup setup;
    int error = setup.clean_signals();
    if (!error && process.discard_output) error = setup.discard_output();
    if (!error) error = setup.close_other_descriptors();
    if (error) return webview::Status::failure(os_error_text(error));

    std::vector<char*> argv;
    for (const std::string& arg : process.argv) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const auto spawn = process.search_path ? posix_spawnp : posix_spawn;
    error = spawn(&pid, process.file.c_str(), setup.actions(), setup.attributes(), argv.data(), environ);
    if (error) return webview::Status::failure(os_error_text(error));
    g_child_watch_add(pid, reaped, nullptr);
    return {};
}

}  // namespace shell
