#include "shared_signin/signout.h"

#include "shared_signin/account_service.h"
#include "shared_signin/device_lock.h"
#include "shared_signin/lock_keeper.h"
#include "shared_signin/signout_stamp.h"

namespace shared_signin {
namespace {

// Everything between taking the lock and releasing it. The store read may
// wait on a slow Secret Service and the logout on a slow account service, so
// the lock is kept fresh meanwhile (see LockKeeper).
Expected<bool, SigninError> sign_out_under_lock(SigninContext& ctx) {
  auto loaded = load_shared_record(ctx.ids);
  if (!loaded) return Unexpected{SigninError::no_vault()};
  const bool had_record = loaded->has_value();
  if (had_record) logout_everywhere(ctx.client, (*loaded)->refresh_token);

  // Also without a record: this removes an entry that holds no valid record.
  if (!delete_shared_record(ctx.ids)) return Unexpected{SigninError::no_vault()};
  write_signed_out_at(ctx.store_dir);
  return had_record;
}

}  // namespace

Expected<bool, SigninError> sign_out_everywhere(SigninContext& ctx) {
  auto lock = acquire_device_lock(ctx.store_dir, ctx.lock_timeout);
  if (!lock) return Unexpected{SigninError::busy()};
  Expected<bool, SigninError> outcome = [&] {
    LockKeeper keeper(*lock);
    return sign_out_under_lock(ctx);
  }();
  release_device_lock(*lock);
  return outcome;
}

}  // namespace shared_signin
