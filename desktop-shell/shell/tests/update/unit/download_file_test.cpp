// Creating a download: always a new file of one's own in place of whatever
// had that name. Appending to it: never creating the file, never through a
// link, and a write that fails part way leaves the file as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "update/download_file.h"
#include "update/update_folder.h"

namespace shell {
namespace {

using folder_result = webview::Result<FileDescriptor>;

// Gives each test a fresh root under /tmp with a prepared update folder in it. The download's path
// is only a name at first. Link targets are put beside the folder, under the same root, so
// TearDown removes them too.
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
        // The open isn't checked: a missing file reads as an empty text, so callers compare with
        // content that isn't empty.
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
    // The refused append must not have left an empty file behind either.
    EXPECT_NE(access(path_.c_str(), F_OK), 0);
    // Appending works only on a file that exists, so an empty one is made by hand. The two appends
    // then have to add up to "abcde".
    ASSERT_EQ(close(open(path_.c_str(), O_CREAT | O_WRONLY, 0600)), 0);
    EXPECT_TRUE(append("abc"));
    EXPECT_TRUE(append("de"));
    EXPECT_EQ(read(path_), "abcde");
}

TEST_F(DownloadFile, NeverThroughALink) {
    const std::string target = root_ + "/target";
    // The target exists and can be written, so an append that followed the link would succeed and
    // leave "xyzabc".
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
    // A write past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write fails with EFBIG, the error expected below.
    const auto old_handler = signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit goes down. An unprivileged process could not raise a lowered hard limit
    // again.
    rlimit small = saved;
    small.rlim_cur = 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const webview::Status appended = append("abcdefgh");
    // Limit and handler hold for the whole process, so they are put back before the result is
    // checked: a failing ASSERT returns from the test at once.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
    signal(SIGXFSZ, old_handler);
    ASSERT_FALSE(appended);
    EXPECT_EQ(appended.error().message, "File too large (os error 27)");
    // With 8 bytes there and a limit of 10, two more fit, which makes "12345678ab" before the
    // refusal. The file has to be cut back to its first 8 bytes.
    EXPECT_EQ(read(path_), "12345678");
}

// What may stand under the download's name in a folder that was open to
// others before it was narrowed; each is replaced, and what it reached is
// left as it was.
TEST_F(DownloadFile, CreatedAfreshInPlaceOfWhatHadItsName) {
    const std::string outside = root_ + "/outside";
    struct Planted {
        const char* what;
        // Returns void, as an ASSERT inside it needs. A failed one leaves only the lambda, not the
        // test.
        std::function<void()> plant;
    };
    const Planted cases[] = {
        {"a file with a hard link elsewhere", [&] {
             std::ofstream(path_) << "old";
             ASSERT_EQ(link(path_.c_str(), outside.c_str()), 0);
         }},
        {"a symbolic link", [&] {
             std::ofstream(outside) << "old";
             ASSERT_EQ(symlink(outside.c_str(), path_.c_str()), 0);
         }},
        {"a dangling symbolic link", [&] { ASSERT_EQ(symlink(outside.c_str(), path_.c_str()), 0); }},
        {"nothing", [] {}},
    };
    for (const Planted& planted : cases) {
        SCOPED_TRACE(planted.what);
        planted.plant();
        const folder_result folder = open_update_folder(folder_);
        ASSERT_TRUE(folder);
        // Takes the open folder's descriptor and a bare name, not the full path.
        auto created = create_download_file(folder->get(), "a.deb");
        ASSERT_TRUE(created) << created.error().message;
        ASSERT_EQ(write(created->get(), "new", 3), 3);
        struct stat status {};
        // lstat and not stat: a link still in place would otherwise be judged by the file it
        // points to.
        ASSERT_EQ(lstat(path_.c_str(), &status), 0);
        EXPECT_TRUE(S_ISREG(status.st_mode));
        // A reused file would still have its second name outside and count 2.
        EXPECT_EQ(status.st_nlink, 1u);
        EXPECT_EQ(status.st_uid, geteuid());
        EXPECT_EQ(read(path_), "new");
        // Two of the cases plant no outside file. If the dangling link were followed, creating the
        // download would make that file with "new" in it, and this line would catch it.
        if (access(outside.c_str(), F_OK) == 0) EXPECT_EQ(read(outside), "old");
        // Both names are cleared for the next case. The outside file may not exist, so the result
        // of this call isn't checked.
        unlink(outside.c_str());
        ASSERT_EQ(unlink(path_.c_str()), 0);
    }
}

TEST_F(DownloadFile, AnotherUsersFileUnderTheNameIsReplaced) {
    if (geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    std::ofstream(path_) << "theirs";
    ASSERT_EQ(chmod(path_.c_str(), 0666), 0);
    ASSERT_EQ(chown(path_.c_str(), 65534, 65534), 0);
    // A second name keeps the other user's file within reach once its first name is taken, so its
    // content can be read at the end.
    const std::string kept = root_ + "/their-link";
    ASSERT_EQ(link(path_.c_str(), kept.c_str()), 0);
    const folder_result folder = open_update_folder(folder_);
    ASSERT_TRUE(folder);
    auto created = create_download_file(folder->get(), "a.deb");
    ASSERT_TRUE(created) << created.error().message;
    struct stat status {};
    // The test runs as root here, so a new file belongs to user 0 and has one link. The old file,
    // if reused, would show 65534 and two links.
    ASSERT_EQ(fstat(created->get(), &status), 0);
    EXPECT_EQ(status.st_uid, 0u);
    EXPECT_EQ(status.st_nlink, 1u);
    EXPECT_EQ(read(kept), "theirs");
}

// Unlike the entries in the tests above, a folder isn't replaced: creation fails with EISDIR, and
// the folder is still there afterwards.
TEST_F(DownloadFile, AFolderUnderTheNameIsAnError) {
    ASSERT_EQ(mkdir(path_.c_str(), 0700), 0);
    const folder_result folder = open_update_folder(folder_);
    ASSERT_TRUE(folder);
    const auto created = create_download_file(folder->get(), "a.deb");
    ASSERT_FALSE(created);
    EXPECT_EQ(created.error().message, "Is a directory (os error 21)");
    struct stat status {};
    ASSERT_EQ(lstat(path_.c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
}

}  // namespace
}  // namespace shell
