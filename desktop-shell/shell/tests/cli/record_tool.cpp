// Sets up and inspects the shared sign-in state for the command-line tests,
// through the sign-in library itself:
//   cli_record_tool put USER_ID REFRESH_TOKEN   store a record
//   cli_record_tool show                        "present", "absent" or "error: ..."
//   cli_record_tool stamp                       the sign-out stamp
//   cli_record_tool store-dir                   the store directory
#include <cstdio>
#include <string_view>

#include "shared_signin/record.h"
#include "shared_signin/secret_store.h"
#include "shared_signin/signout_stamp.h"
#include "shared_signin/store_dir.h"

namespace {

int put(const char* user_id, const char* refresh_token) {
  auto record = shared_signin::make_shared_record(user_id, refresh_token);
  if (!record) {
    std::fputs("invalid record\n", stderr);
    return 1;
  }
  auto written = shared_signin::write_shared_record(shared_signin::secret_store_ids(),
                                                    shared_signin::shared_record_to_json(*record));
  if (!written) {
    std::fprintf(stderr, "error: %s\n", written.error().c_str());
    return 1;
  }
  return 0;
}

int show() {
  auto loaded = shared_signin::load_shared_record(shared_signin::secret_store_ids());
  if (!loaded) {
    std::printf("error: %s\n", loaded.error().c_str());
  } else {
    std::puts(loaded->has_value() ? "present" : "absent");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view command = argc > 1 ? argv[1] : "";
  if (command == "put" && argc == 4) return put(argv[2], argv[3]);
  if (command == "show" && argc == 2) return show();
  if (command == "stamp" && argc == 2) {
    std::printf("%lld\n", static_cast<long long>(
                              shared_signin::read_signed_out_at(shared_signin::signin_store_dir())));
    return 0;
  }
  if (command == "store-dir" && argc == 2) {
    std::puts(shared_signin::signin_store_dir().c_str());
    return 0;
  }
  std::fputs("usage: cli_record_tool put USER_ID REFRESH_TOKEN | show | stamp | store-dir\n",
             stderr);
  return 64;
}
