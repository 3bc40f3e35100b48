// The private download folder: made with mode 0700, and refused when it is a
// symbolic link, not a folder, another user's, or writable by others.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "update/update_folder.h"

namespace shell {
namespace {

class UpdateFolder : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/update-folder-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        folder_ = root_ + "/movek-update";
    }
    void TearDown() override {
        const std::string command = "rm -rf '" + root_ + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    std::string refusal() {
        const auto opened = prepare_update_folder(folder_);
        return opened ? std::string("accepted") : opened.error().message;
    }

    std::string root_, folder_;
};

TEST_F(UpdateFolder, MadePrivateWithMissingParents) {
    folder_ = root_ + "/a/b/movek-update";
    const mode_t old_mask = umask(0);
    const auto opened = prepare_update_folder(folder_);
    umask(old_mask);
    ASSERT_TRUE(opened) << opened.error().message;
    struct stat status {};
    ASSERT_EQ(stat(folder_.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    EXPECT_TRUE(prepare_update_folder(folder_)) << "an existing private folder is used again";
}

TEST_F(UpdateFolder, OwnFolderReadableByOthersIsUsed) {
    ASSERT_EQ(mkdir(folder_.c_str(), 0755), 0);
    ASSERT_EQ(chmod(folder_.c_str(), 0755), 0);
    EXPECT_EQ(refusal(), "accepted");
}

TEST_F(UpdateFolder, SymbolicLinkRefused) {
    const std::string target = root_ + "/elsewhere";
    ASSERT_EQ(mkdir(target.c_str(), 0700), 0);
    ASSERT_EQ(symlink(target.c_str(), folder_.c_str()), 0);
    EXPECT_EQ(refusal(), "the update folder " + folder_ + " is a symbolic link");
}

TEST_F(UpdateFolder, FileRefused) {
    ASSERT_EQ(close(open(folder_.c_str(), O_CREAT | O_WRONLY, 0600)), 0);
    EXPECT_EQ(refusal(), "the update folder " + folder_ + " is not a folder");
}

TEST_F(UpdateFolder, WritableByOthersRefused) {
    for (mode_t mode : {0777, 0770, 0702, 01777}) {
        ASSERT_EQ(mkdir(folder_.c_str(), 0700), 0);
        ASSERT_EQ(chmod(folder_.c_str(), mode), 0);
        EXPECT_EQ(refusal(), "the update folder " + folder_ + " is writable by other users") << std::oct << mode;
        ASSERT_EQ(rmdir(folder_.c_str()), 0);
    }
}

TEST_F(UpdateFolder, AnotherUsersFolderRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "giving a folder to another user needs root";
    ASSERT_EQ(mkdir(folder_.c_str(), 0700), 0);
    ASSERT_EQ(chown(folder_.c_str(), 65534, 65534), 0);
    EXPECT_EQ(refusal(), "the update folder " + folder_ + " belongs to another user");
}

TEST(UpdateFolderPath, FromTmpdirWheneverSet) {
    const char* saved = std::getenv("TMPDIR");
    const std::string kept = saved ? saved : "";
    setenv("TMPDIR", "/var/tmp/x/", 1);
    EXPECT_EQ(update_folder_path(), "/var/tmp/x/movek-update");
    setenv("TMPDIR", "", 1);
    EXPECT_EQ(update_folder_path(), "movek-update");
    unsetenv("TMPDIR");
    EXPECT_EQ(update_folder_path(), "/tmp/movek-update");
    if (saved) setenv("TMPDIR", kept.c_str(), 1);
}

TEST(DownloadPath, SplitsAtTheLastSlash) {
    EXPECT_EQ(split_download_path("/tmp/movek-update/a.deb"),
              (std::pair<std::string, std::string>{"/tmp/movek-update", "a.deb"}));
    EXPECT_EQ(split_download_path("movek-update/a.deb"),
              (std::pair<std::string, std::string>{"movek-update", "a.deb"}));
}

}  // namespace
}  // namespace shell
