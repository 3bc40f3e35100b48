// A Secret Service that never answers must not hang the secret-store calls.
// Runs on a private bus without a keyring (see secret_service_main.cpp).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "shared_signin/secret_store.h"

namespace shared_signin {
namespace {

using namespace std::chrono_literals;

// Starts the silent service and waits until it owns the name.
class SilentService {
 public:
  SilentService() {
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      ::execl(SILENT_SECRET_SERVICE_PATH, SILENT_SECRET_SERVICE_PATH, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    char buffer[16] = {};
    // The read blocks until the service prints its line. If the service cannot start, the read
    // returns 0 at end of file and ready_ stays false; that end comes only because the parent has
    // closed its own write end. The zeroed spare byte terminates the text.
    ready_ = ::read(out[0], buffer, sizeof buffer - 1) > 0 && std::string(buffer) == "ready\n";
    ::close(out[0]);
  }
  ~SilentService() {
    // pid_ is -1 when the pipe or the fork failed, and kill with -1 would signal every process the
    // user may signal. Waiting for the child makes sure it is gone before the next test.
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  bool ready() const { return ready_; }

 private:
  pid_t pid_ = -1;
  bool ready_ = false;
};

TEST(SecretStoreTimeout, AServiceThatNeverAnswersGivesAnErrorInBoundedTime) {
  SilentService service;
  ASSERT_TRUE(service.ready());
  const auto limit = std::chrono::milliseconds(SECRET_STORE_TIMEOUT_MS) + 3s;
  auto start = std::chrono::steady_clock::now();
  const auto loaded = load_shared_record(secret_store_ids());
  EXPECT_LT(std::chrono::steady_clock::now() - start, limit);
  ASSERT_FALSE(loaded);
  // The wording tells a timeout from other failures, such as a missing service.
  EXPECT_NE(loaded.error().find("in time"), std::string::npos) << loaded.error();

  start = std::chrono::steady_clock::now();
  const auto deleted = delete_shared_record(secret_store_ids());
  EXPECT_LT(std::chrono::steady_clock::now() - start, limit);
  ASSERT_FALSE(deleted);
}

// Relies on nobody owning the service's name, so no SilentService may be alive here.
TEST(SecretStoreTimeout, NoServiceOnTheBusIsAnError) {
  const auto loaded = load_shared_record(secret_store_ids());
  ASSERT_FALSE(loaded);
  EXPECT_FALSE(loaded.error().empty());
  const auto written = write_shared_record(secret_store_ids(), "{}");
  ASSERT_FALSE(written);
}

}  // namespace
}  // namespace shared_signin
