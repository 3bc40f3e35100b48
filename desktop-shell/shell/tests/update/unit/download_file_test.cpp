// Appending to a download: never creating the file, never through a link,
// and a write that fails part way leaves the file as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "update/download_file.h"
#include "update/update_folder.h"

namespace shell {
namespace {

class DownloadFile : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/download-file-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        folder_ = root_ + "/movek-update";
        ASSERT_TRUE(prepare_update_folder(folder_));
        path_ = folder_ + "/a.deb";
    }
    void TearDown() override {
        const std::string command = "rm -rf '" + root_ + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    static std::string read(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    webview::Status append(std::string_view bytes) {
        return append_to_download(path_, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }

    std::string root_, folder_, path_;
};

TEST_F(DownloadFile, AppendsWithoutCreating) {
    const webview::Status missing = append("abc");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message, "No such file or directory (os error 2)");
    EXPECT_NE(access(path_.c_str(), F_OK), 0);
    ASSERT_EQ(close(open(path_.c_str(), O_CREAT | O_WRONLY, 0600)), 0);
    EXPECT_TRUE(append("abc"));
    EXPECT_TRUE(append("de"));
    EXPECT_EQ(read(path_), "abcde");
}

TEST_F(DownloadFile, NeverThroughALink) {
    const std::string target = root_ + "/target";
    std::ofstream(target) << "xyz";
    ASSERT_EQ(symlink(target.c_str(), path_.c_str()), 0);
    const webview::Status appended = append("abc");
    ASSERT_FALSE(appended);
    EXPECT_EQ(appended.error().message, "Too many levels of symbolic links (os error 40)");
    EXPECT_EQ(read(target), "xyz");
}

TEST_F(DownloadFile, AFailedWriteLeavesNoPartOfTheChunk) {
    ASSERT_EQ(close(open(path_.c_str(), O_CREAT | O_WRONLY, 0600)), 0);
    ASSERT_TRUE(append("12345678"));
    // The file may grow to 10 bytes: the next 8-byte chunk is written in part, then refused.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto old_handler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const webview::Status appended = append("abcdefgh");
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
    signal(SIGXFSZ, old_handler);
    ASSERT_FALSE(appended);
    EXPECT_EQ(appended.error().message, "File too large (os error 27)");
    EXPECT_EQ(read(path_), "12345678");
}

}  // namespace
}  // namespace shell
