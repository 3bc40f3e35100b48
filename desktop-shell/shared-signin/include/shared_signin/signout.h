// Sign-out everywhere: revoke the sessions, forget the shared record and tell
// every application through the sign-out stamp.
#pragma once

#include "shared_signin/context.h"
#include "shared_signin/expected.h"
#include "shared_signin/signin_error.h"

namespace shared_signin {

// Under the device lock: loads the record, sends the logout when there is one
// (its outcome ignored), deletes the entry and writes the stamp. True when a
// record existed. Busy when the lock cannot be taken (nothing changed);
// NoVault when the secret store fails while loading (nothing changed) or
// deleting (no stamp written). The lock is kept fresh while it is held and
// released on every path.
Expected<bool, SigninError> sign_out_everywhere(SigninContext& ctx);

}  // namespace shared_signin
