// Runs the secret-store tests against a private, real Secret Service: unless
// it already runs inside one, the binary starts itself again under the
// keyring runner script (a private D-Bus session with gnome-keyring, or with
// RUNNER_OPTION "--bus-only" a private bus alone).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

bool only_lists_tests(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("WITH_SECRET_SERVICE_INSIDE") == nullptr && !only_lists_tests(argc, argv)) {
    std::vector<char*> args = {const_cast<char*>(SECRET_SERVICE_RUNNER)};
#ifdef RUNNER_OPTION
    args.push_back(const_cast<char*>(RUNNER_OPTION));
#endif
    for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    ::execv(SECRET_SERVICE_RUNNER, args.data());
    std::perror("cannot start " SECRET_SERVICE_RUNNER);
    return 1;
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
