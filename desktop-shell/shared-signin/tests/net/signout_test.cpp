// Sign-out everywhere against a real Secret Service (run under
// with-secret-service.sh) and the HTTPS stub.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "lock_holder.h"
#include "shared_signin/device_lock.h"
#include "shared_signin/record.h"
#include "shared_signin/signout.h"
#include "shared_signin/signout_stamp.h"
#include "stub_fixture.h"

namespace shared_signin {
namespace {

using Clock = std::chrono::steady_clock;

const std::string kRefreshToken = "refresh-token-0123456789";

// Each test gets a new store directory and stub, but the secret store entry has the same ids every
// time and outlives a test, so it has to be cleared by hand.
class SignOutTest : public StubTest {
 protected:
  // The base class must run first, since stub() has nothing to return until it has started one.
  // The default logout answer is a plain 204; tests that need another one replace it.
  void SetUp() override {
    StubTest::SetUp();
    ASSERT_NE(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr)
        << "run this test under with-secret-service.sh";
    ASSERT_TRUE(delete_shared_record(ids_));
    stub().answer("/api/auth/logout", {{"status", 204}});
  }

  // The client is built from the stub's address at the time of the call, so a context made earlier
  // still points there after the stub is gone.
  SigninContext context() {
    return SigninContext{ids_, store_dir_, LOCK_TIMEOUT,
                         HttpClient::for_tests({{stub().connect_to()}, certificates_.ca()})};
  }

  void store_record() {
    auto record = make_shared_record("user-1", kRefreshToken);
    ASSERT_TRUE(record);
    ASSERT_TRUE(write_shared_record(ids_, shared_record_to_json(*record)));
  }

  // Two levels are checked: the outer result tells whether the store could be read, the inner one
  // whether it held a record. A failed read is reported as a test failure, because the bare false
  // would satisfy a check that the record is gone.
  bool record_stored() {
    auto loaded = load_shared_record(ids_);
    if (!loaded) ADD_FAILURE() << "the secret store failed: " << loaded.error();
    return loaded && loaded->has_value();
  }

  // secret-tool's status when looking the entry up: 0 when it finds one.
  int entry_lookup_status() const {
    return test_support::run_program(
        {"secret-tool", "lookup", "service", ids_.service, "username", ids_.account});
  }

  bool lock_file_exists() const { return std::filesystem::exists(store_dir_ / "device.lock"); }

  SecretStoreIds ids_ = secret_store_ids();
  test_support::TempDir store_parent_;
  // Depends on store_parent_ being declared above it, since members are initialised in that order.
  // The "store" directory itself is not created here.
  std::filesystem::path store_dir_ = store_parent_.path() / "store";
};

TEST_F(SignOutTest, WithoutAnEntryNoLogoutIsSentAndTheStampIsWritten) {
  auto ctx = context();
  auto outcome = sign_out_everywhere(ctx);
  ASSERT_TRUE(outcome);
  // False means there was no record to log out; it is not an error, and the stamp is still
  // written.
  EXPECT_FALSE(*outcome);
  EXPECT_TRUE(stub().requests().empty());
  EXPECT_GT(read_signed_out_at(store_dir_), 0);
  EXPECT_FALSE(lock_file_exists());
}

TEST_F(SignOutTest, ARecordIsLoggedOutDeletedAndStamped) {
  store_record();
  auto ctx = context();
  auto outcome = sign_out_everywhere(ctx);
  ASSERT_TRUE(outcome);
  EXPECT_TRUE(*outcome);

  const auto requests = stub().requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]["path"], "/api/auth/logout");
  // The body is compared as text, so the order of the keys and the absence of spaces count too.
  EXPECT_EQ(requests[0]["body"], R"({"everywhere":true,"refreshToken":")" + kRefreshToken + "\"}");
  EXPECT_FALSE(record_stored());
  EXPECT_GT(read_signed_out_at(store_dir_), 0);
  EXPECT_FALSE(lock_file_exists());
}

TEST_F(SignOutTest, EachSignOutRaisesTheStamp) {
  auto ctx = context();
  ASSERT_TRUE(sign_out_everywhere(ctx));
  const auto first = read_signed_out_at(store_dir_);
  ASSERT_TRUE(sign_out_everywhere(ctx));
  // Strictly greater, although the two sign-outs run back to back without a pause.
  EXPECT_GT(read_signed_out_at(store_dir_), first);
}

TEST_F(SignOutTest, ALogoutThatGetsNoReplyStillSignsOut) {
  stub().answer("/api/auth/logout", {{"mode", "silent"}});
  store_record();
  auto ctx = context();
  auto outcome = sign_out_everywhere(ctx);
  ASSERT_TRUE(outcome);
  // True says that a record was found and signed out here, not that the server confirmed it.
  EXPECT_TRUE(*outcome);
  EXPECT_EQ(stub().requests().size(), 1u);
  EXPECT_FALSE(record_stored());
  EXPECT_GT(read_signed_out_at(store_dir_), 0);
}

TEST_F(SignOutTest, ARefusedOrUnreachableLogoutStillSignsOut) {
  stub().answer("/api/auth/logout", {{"status", 401}, {"body", "{}"}});
  store_record();
  auto ctx = context();
  ASSERT_TRUE(sign_out_everywhere(ctx));
  EXPECT_FALSE(record_stored());

  store_record();
  stub_.reset();  // nothing listens any more
  // The same context is used again, so its client now tries an address where the connection fails.
  // Local sign-out must not depend on the server.
  ASSERT_TRUE(sign_out_everywhere(ctx));
  EXPECT_FALSE(record_stored());
}

TEST_F(SignOutTest, AnEntryWithoutAValidRecordIsRemovedWithoutLogout) {
  ASSERT_TRUE(write_shared_record(ids_, R"({"v":2,"user_id":"u","refresh_token":"x"})"));
  // Looking the entry up with secret-tool shows that it exists whatever its content, which a check
  // for a valid record could not tell. Without this, the lookup after sign-out could pass on an
  // entry that was never stored.
  ASSERT_EQ(entry_lookup_status(), 0) << "secret-tool should see the entry";
  auto ctx = context();
  auto outcome = sign_out_everywhere(ctx);
  ASSERT_TRUE(outcome);
  EXPECT_FALSE(*outcome);
  EXPECT_TRUE(stub().requests().empty());
  EXPECT_NE(entry_lookup_status(), 0) << "the entry itself must be gone";
}

TEST_F(SignOutTest, ALockHeldElsewhereGivesBusyAndChangesNothing) {
  store_record();
  // The child has the lock once the constructor returns, so the sign-out below meets a held lock
  // on its first attempt.
  test_support::LockHolder holder(store_dir_);
  auto ctx = context();
  const auto start = Clock::now();
  auto outcome = sign_out_everywhere(ctx);
  const auto took = Clock::now() - start;
  ASSERT_FALSE(outcome);
  EXPECT_EQ(outcome.error(), SigninError::busy());
  // The sign-out has to wait the full timeout before it gives up. The record, the stub and the
  // stamp then show that nothing was done ahead of getting the lock.
  EXPECT_GE(took, LOCK_TIMEOUT);
  EXPECT_TRUE(record_stored());
  EXPECT_TRUE(stub().requests().empty());
  EXPECT_EQ(read_signed_out_at(store_dir_), 0);
  EXPECT_TRUE(lock_file_exists()) << "the other holder's lock must stay";
}

// While the logout waits for its answer, the lock file is refreshed: a lock
// that looked old (its time set 13 s back once taken) is young again before
// the sign-out ends, so no other application would break it meanwhile.
TEST_F(SignOutTest, TheLockIsKeptFreshWhileTheLogoutWaits) {
  // Set back 13 s and then held for 7 s, an unrefreshed lock would reach an age of 20 s, the limit
  // beyond which it counts as stale.
  stub().answer("/api/auth/logout", {{"status", 204}, {"delay", 7.0}});
  store_record();
  std::atomic<bool> done{false};
  std::atomic<bool> aged{false};
  std::atomic<bool> refreshed{false};
  std::thread watcher([&] {
    const auto lock = store_dir_ / "device.lock";
    while (!done) {
      struct stat status {};
      // The lock file exists only during part of the sign-out, so a failed lstat just means trying
      // again in 10 ms.
      if (::lstat(lock.c_str(), &status) == 0) {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        // The file is aged once. The status was read before that, so a refresh can be noticed on a
        // later pass at the earliest, when the status already includes the aged time.
        if (!aged) {
          const timespec back[2] = {{now.tv_sec - 13, now.tv_nsec}, {now.tv_sec - 13, now.tv_nsec}};
          aged = ::utimensat(AT_FDCWD, lock.c_str(), back, AT_SYMLINK_NOFOLLOW) == 0;
        } else if (status.st_mtim.tv_sec > now.tv_sec - 5) {
          // With the lock aged at second 100, its time is 87. At second 106 that is not above 101,
          // but a refresh at 105 is, so ageing alone cannot set this flag.
          refreshed = true;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  auto ctx = context();
  auto outcome = sign_out_everywhere(ctx);
  // The watcher is ended and joined before any ASSERT, because one that returned early would
  // destroy a joinable thread and terminate the process.
  done = true;
  watcher.join();
  ASSERT_TRUE(outcome);
  EXPECT_TRUE(*outcome);
  ASSERT_TRUE(aged) << "the watcher never saw the lock";
  EXPECT_TRUE(refreshed) << "the lock file was never refreshed while the sign-out held it";
  EXPECT_FALSE(lock_file_exists());
}

// GLib keeps one session-bus connection per process, so a process cannot
// switch buses reliably: this test touches D-Bus only with the unreachable
// address in place, and sets up and checks the record from other processes.
class SignOutWithoutBusTest : public StubTest {
 protected:
  void SetUp() override {
    StubTest::SetUp();
    const auto ids = secret_store_ids();
    const auto record = make_shared_record("user-1", kRefreshToken);
    ASSERT_TRUE(record);
    stored_ = shared_record_to_json(*record);
    // Kept as a member so that the same lookup can run before the bus is cut off and again after
    // it is restored.
    secret_tool_ = {"secret-tool", "lookup", "service", ids.service, "username", ids.account};
    ASSERT_EQ(test_support::run_program({"secret-tool", "store", "--label=test record",
                                         "service", ids.service, "username", ids.account,
                                         "target", "default"},
                                        &stored_),
              0);
    // Proves that the lookup finds the record now, which gives the final lookup its meaning.
    ASSERT_EQ(test_support::run_program(secret_tool_), 0);
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    ASSERT_NE(bus, nullptr) << "run this test under with-secret-service.sh";
    // Copied into a string because the setenv call below may invalidate the pointer that getenv
    // returned.
    bus_ = bus;
    // Child processes inherit this address as well, so both secret-tool runs have to come before
    // it.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
  }

  std::string bus_;
  std::string stored_;
  std::vector<std::string> secret_tool_;
  test_support::TempDir store_parent_;
  std::filesystem::path store_dir_ = store_parent_.path() / "store";
};

TEST_F(SignOutWithoutBusTest, GivesNoVaultAndChangesNothing) {
  SigninContext ctx{secret_store_ids(), store_dir_, LOCK_TIMEOUT,
                    HttpClient::for_tests({{stub().connect_to()}, certificates_.ca()})};
  // The missing secret store is reported as its own error, and neither a logout request, a stamp
  // nor a lock file may be left behind.
  auto outcome = sign_out_everywhere(ctx);
  ASSERT_FALSE(outcome);
  EXPECT_EQ(outcome.error(), SigninError::no_vault());
  EXPECT_TRUE(stub().requests().empty());
  EXPECT_EQ(read_signed_out_at(store_dir_), 0);
  EXPECT_FALSE(std::filesystem::exists(store_dir_ / "device.lock"));
  setenv("DBUS_SESSION_BUS_ADDRESS", bus_.c_str(), 1);  // for secret-tool only
  EXPECT_EQ(test_support::run_program(secret_tool_), 0) << "the record must stay";
}

}  // namespace
}  // namespace shared_signin
