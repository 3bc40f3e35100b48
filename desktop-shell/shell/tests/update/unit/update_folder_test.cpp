// The private download folder: made with mode 0700; a folder of the user's
// own with a wider mode (from an earlier version) narrowed to 0700 at begin;
// refused when it is a symbolic link, not a folder or another user's, and,
// once a download runs, when others may write to it.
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

// The folder's path is only a name under a fresh root, and nothing is made there yet. Each test
// first puts in its place the thing it wants judged.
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
    // Gives the outcome as one text, so a wrong acceptance shows in the failure message as well.
    // The call does more than look: an accepted folder may have been made or narrowed by it.
    std::string refusal() {
        const auto opened = prepare_update_folder(folder_);
        return opened ? std::string("accepted") : opened.error().message;
    }

    // lstat reads the entry itself, never a link's target. The mask keeps the set-id and sticky
    // bits, so one of them left over also counts as a difference from 0700.
    static mode_t mode_of(const std::string& path) {
        struct stat status {};
        EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
        return status.st_mode & 07777;
    }

    std::string root_, folder_;
};

TEST_F(UpdateFolder, MadePrivateWithMissingParents) {
    folder_ = root_ + "/a/b/movek-update";
    // With a mask of 0 nothing is taken off the mode asked for, so the 0700 must come from the
    // code and not from the tester's umask. The mask holds for the whole process and is put back
    // before the first check that can return.
    const mode_t old_mask = umask(0);
    const auto opened = prepare_update_folder(folder_);
    umask(old_mask);
    ASSERT_TRUE(opened) << opened.error().message;
    struct stat status {};
    ASSERT_EQ(stat(folder_.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    EXPECT_TRUE(prepare_update_folder(folder_)) << "an existing private folder is used again";
}

TEST_F(UpdateFolder, OwnFolderOfAnEarlierVersionIsNarrowedAndUsed) {
    // 0777 less the umasks 002 and 022, and wider or odd modes of one's own.
    for (mode_t mode : {0775, 0755, 0777, 0770, 0702, 01777, 02775, 0500}) {
        ASSERT_EQ(mkdir(folder_.c_str(), 0700), 0);
        // The mode given to mkdir is cut by the umask, the one given to chmod isn't, so the exact
        // mode needs this second step.
        ASSERT_EQ(chmod(folder_.c_str(), mode), 0);
        EXPECT_EQ(refusal(), "accepted") << std::oct << mode;
        // The mode is set as a whole, not just cut down: 02775 loses its set-group-id bit and
        // 01777 its sticky bit, while 0500 gains the owner's write bit.
        EXPECT_EQ(mode_of(folder_), 0700u) << std::oct << mode;
        EXPECT_TRUE(open_update_folder(folder_)) << "the narrowed folder serves the download";
        // rmdir takes only an empty folder, so this also shows that nothing was left inside, and
        // it frees the name for the next mode.
        ASSERT_EQ(rmdir(folder_.c_str()), 0);
    }
}

TEST_F(UpdateFolder, NarrowedThroughTheFolderNeverThroughALink) {
    const std::string target = root_ + "/elsewhere";
    ASSERT_EQ(mkdir(target.c_str(), 0700), 0);
    // Any mode but 0700 would do: a chmod by path follows links and would show here as a changed
    // target.
    ASSERT_EQ(chmod(target.c_str(), 0775), 0);
    ASSERT_EQ(symlink(target.c_str(), folder_.c_str()), 0);
    EXPECT_EQ(refusal(), "the update folder " + folder_ + " is a symbolic link");
    EXPECT_EQ(mode_of(target), 0775u) << "the link's target keeps its mode";
}

TEST_F(UpdateFolder, SymbolicLinkRefused) {
    const std::string target = root_ + "/elsewhere";
    ASSERT_EQ(mkdir(target.c_str(), 0700), 0);
    ASSERT_EQ(symlink(target.c_str(), folder_.c_str()), 0);
    EXPECT_EQ(refusal(), "the update folder " + folder_ + " is a symbolic link");
}

TEST_F(UpdateFolder, FileRefused) {
    // Made with 0600, the user's own file has no wide mode to complain of, so the refusal can only
    // be about its type.
    ASSERT_EQ(close(open(folder_.c_str(), O_CREAT | O_WRONLY, 0600)), 0);
    EXPECT_EQ(refusal(), "the update folder " + folder_ + " is not a folder");
}

// Once a download runs, the folder is judged and not mended: modes that are narrowed at begin are
// refused here. The write bit of the group (0770) or of others (0702) is enough, and the sticky
// bit in 01777 doesn't excuse it.
TEST_F(UpdateFolder, DuringADownloadAFolderWritableByOthersIsRefusedAndKeepsItsMode) {
    for (mode_t mode : {0777, 0770, 0702, 01777}) {
        ASSERT_EQ(mkdir(folder_.c_str(), 0700), 0);
        ASSERT_EQ(chmod(folder_.c_str(), mode), 0);
        const auto opened = open_update_folder(folder_);
        ASSERT_FALSE(opened) << std::oct << mode;
        EXPECT_EQ(opened.error().message, "the update folder " + folder_ + " is writable by other users");
        EXPECT_EQ(mode_of(folder_), mode);
        ASSERT_EQ(rmdir(folder_.c_str()), 0);
    }
    ASSERT_EQ(mkdir(folder_.c_str(), 0755), 0);
    ASSERT_EQ(chmod(folder_.c_str(), 0755), 0);
    EXPECT_TRUE(open_update_folder(folder_)) << "readable by others is no reason to stop a download";
}

TEST_F(UpdateFolder, AnotherUsersFolderRefusedAndLeftAsItIs) {
    if (geteuid() != 0) GTEST_SKIP() << "giving a folder to another user needs root";
    ASSERT_EQ(mkdir(folder_.c_str(), 0700), 0);
    // As root a chmod on another user's folder would succeed, so the wide mode is there to show
    // that the owner is checked before anything is narrowed.
    ASSERT_EQ(chmod(folder_.c_str(), 0777), 0);
    ASSERT_EQ(chown(folder_.c_str(), 65534, 65534), 0);
    EXPECT_EQ(refusal(), "the update folder " + folder_ + " belongs to another user");
    EXPECT_EQ(mode_of(folder_), 0777u);
}

// An empty TMPDIR still counts as set and gives a relative path; /tmp is used only when the
// variable is missing. A slash at the end of the value isn't doubled.
TEST(UpdateFolderPath, FromTmpdirWheneverSet) {
    const char* saved = std::getenv("TMPDIR");
    // A copy, since the text getenv points to may change with the setenv calls below.
    const std::string kept = saved ? saved : "";
    setenv("TMPDIR", "/var/tmp/x/", 1);
    EXPECT_EQ(update_folder_path(), "/var/tmp/x/movek-update");
    setenv("TMPDIR", "", 1);
    EXPECT_EQ(update_folder_path(), "movek-update");
    unsetenv("TMPDIR");
    EXPECT_EQ(update_folder_path(), "/tmp/movek-update");
    // If it was unset at the start, the unsetenv above has already left it that way.
    if (saved) setenv("TMPDIR", kept.c_str(), 1);
}

// Gives the folder and the bare name, the two parts that opening the folder and creating the file
// take. A relative path, as an empty TMPDIR gives, is split the same way.
TEST(DownloadPath, SplitsAtTheLastSlash) {
    EXPECT_EQ(split_download_path("/tmp/movek-update/a.deb"),
              (std::pair<std::string, std::string>{"/tmp/movek-update", "a.deb"}));
    EXPECT_EQ(split_download_path("movek-update/a.deb"),
              (std::pair<std::string, std::string>{"movek-update", "a.deb"}));
}

}  // namespace
}  // namespace shell
