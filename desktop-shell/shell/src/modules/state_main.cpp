// The state module's entry: the command-line state mode. It reads the record
// without the device lock; a store failure reads as signed out. Only the
// store's names are needed, so no HTTP client is built and the client's
// libraries are not part of this module.
#include <cstdio>

#include "module_entries.h"
#include "shared_signin/secret_store.h"

extern "C" __attribute__((visibility("default"))) int movek_kavels_state_main_v1(int, char**) {
    const auto loaded = shared_signin::load_shared_record(shared_signin::secret_store_ids());
    const bool signed_in = loaded && loaded->has_value();
    std::fputs(signed_in ? "shared sign-in: signed in\n" : "shared sign-in: signed out\n", stdout);
    std::fflush(stdout);
    return 0;
}
