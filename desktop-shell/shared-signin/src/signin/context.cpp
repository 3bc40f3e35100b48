/*
 * Gathers the store ids, store directory, lock timeout and HTTP client into one sign-in context.
 */
#include "shared_signin/context.h"

#include "shared_signin/device_lock.h"
#include "shared_signin/store_dir.h"

namespace shared_signin {

SigninContext new_signin_context() {
  return SigninContext{secret_store_ids(), signin_store_dir(), LOCK_TIMEOUT,
                       signin_http_client()};
}

}  // namespace shared_signin
