#include "shared_signin/signout.h"

#include "shared_signin/account_service.h"
#include "shared_signin/device_lock.h"
#include "shared_signin/signout_stamp.h"

namespace shared_signin {

Expected<bool, SigninError> sign_out_everywhere(SigninContext& ctx) {
  auto lock = acquire_device_lock(ctx.store_dir, ctx.lock_timeout);
  if (!lock) return Unexpected{SigninError::busy()};
  // From here on the lock is released when `lock` goes out of scope.

  auto loaded = load_shared_record(ctx.ids);
  if (!loaded) return Unexpected{SigninError::no_vault()};
  const bool had_record = loaded->has_value();
  if (had_record) logout_everywhere(ctx.client, (*loaded)->refresh_token);

  // Also without a record: this removes an entry that holds no valid record.
  if (!delete_shared_record(ctx.ids)) return Unexpected{SigninError::no_vault()};
  write_signed_out_at(ctx.store_dir);
  release_device_lock(*lock);
  return had_record;
}

}  // namespace shared_signin
