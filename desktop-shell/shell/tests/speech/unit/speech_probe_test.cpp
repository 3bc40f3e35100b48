// Finding the speech program with `which`, and the waited runs under it, on
// real processes with a PATH of the test's own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dispatcher/detached_process.h"
#include "speech/speech_commands.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

// A PATH of folders made for the test, put back afterwards.
class OwnPath : public testing::Test {
protected:
    // Builds two folders so that a test can choose whether `which` is visible: it is linked into
    // tools alone. The process id keeps runs at the same time apart, and remove_all clears what an
    // earlier run with the same id left behind. PATH itself changes later, in use_path.
    void SetUp() override {
        // A std::string must not be built from a null pointer, which getenv gives for an unset
        // variable.
        saved_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        root_ = fs::temp_directory_path() / ("speech-probe-" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "tools");
        fs::create_directories(root_ / "speech");
        fs::create_symlink(which_program(), root_ / "tools" / "which");
    }
    void TearDown() override {
        setenv("PATH", saved_.c_str(), 1);
        fs::remove_all(root_);
    }
    static fs::path which_program() {
        for (const char* candidate : {"/usr/bin/which", "/bin/which"}) {
            if (fs::exists(candidate)) return candidate;
        }
        // With neither candidate present the link points at nothing, which create_symlink accepts,
        // so SetUp passes either way.
        return "/usr/bin/which";
    }
    void use_path(const std::string& path) { setenv("PATH", path.c_str(), 1); }
    std::string folder(const char* name) const { return (root_ / name).string(); }
    void put_program(const char* folder_name, const char* name, const char* body) {
        const fs::path file = root_ / folder_name / name;
        // The temporary stream closes the file at the end of this statement. Linux refuses to run
        // a file that is still open for writing. The interpreter has a full path, so the script
        // starts even when PATH holds just the test's folders.
        std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(file, fs::perms::owner_all);
    }

    std::string saved_;
    fs::path root_;
};

// Three states in turn: `which` without the program, both present, and the program without
// `which`.
TEST_F(OwnPath, FoundOnlyWhenWhichFindsIt) {
    use_path(folder("speech") + ":" + folder("tools"));
    EXPECT_EQ(speech::find_speech_command(), std::nullopt);
    put_program("speech", "spd-say", "exit 0");
    EXPECT_EQ(speech::find_speech_command(), std::optional<std::string>("spd-say"));
    // Without `which` there is no way to ask: not found.
    use_path(folder("speech"));
    EXPECT_EQ(speech::find_speech_command(), std::nullopt);
}

TEST_F(OwnPath, WaitedRunGivesTheExitStatusOrTheStartError) {
    put_program("tools", "three", "exit 3");
    use_path(folder("tools"));
    const webview::Result<int> status = run_and_wait({"three", {"three"}, true, true});
    ASSERT_TRUE(status) << status.error().message;
    // The result is the raw wait status, not the exit code, so 3 has to be taken out with the
    // macros.
    EXPECT_TRUE(WIFEXITED(status.value()));
    EXPECT_EQ(WEXITSTATUS(status.value()), 3);
    // A program that cannot be started is an error with the system's text, while one that ran and
    // ended with a non-zero code is still a result.
    const webview::Result<int> missing = run_and_wait({"nothing-here", {"nothing-here"}, true, true});
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message, "No such file or directory (os error 2)");
    // Without PATH look-up the name is a path relative to the working folder.
    EXPECT_FALSE(run_and_wait({"three", {"three"}, true, false}));
}

TEST_F(OwnPath, ArgumentsReachTheProgramAsGivenWithoutAShell) {
    const fs::path out = root_ / "argv.txt";
    // The script writes each argument after its own name on a line of its own. PATH holds just the
    // tools folder, so printf has to be built into the shell.
    put_program("tools", "record", ("printf '%s\\n' \"$@\" > " + out.string()).c_str());
    use_path(folder("tools"));
    const webview::Result<int> status = run_and_wait({"record", {"record", "-h hello", "$(id)", "a;b", ""}, true, true});
    ASSERT_TRUE(status);
    std::ifstream in(out);
    // The extra parentheses keep this from being read as a function declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A shell in between would have run $(id) and split at the semicolon. The empty last argument
    // shows as the empty line at the end.
    EXPECT_EQ(text, "-h hello\n$(id)\na;b\n\n");
}

}  // namespace
}  // namespace shell
