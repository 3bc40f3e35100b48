// The blocking jobs behind the page's sign-in commands. Each builds and drops
// its own sign-in context; each logs one line when it ends. They block on
// the secret store, the device lock and the account service, so they run on
// the blocking pool only.
#pragma once

#include <filesystem>
#include <string>

#include "shared_signin/expected.h"

namespace shell {

// A boolean, or one of the error words ("busy", "refused", "no-vault",
// "bad-token", "bad-ticket", "unavailable", "bad-reply").
using JobOutcome = shared_signin::Expected<bool, std::string>;

// The page's access token for a ticket, the ticket for a session, and the
// session's refresh token written as the shared record. True on success.
JobOutcome mint_job(std::filesystem::path store_dir, std::string access_token);

// As mint_job, with a ticket that another application handed over.
JobOutcome adopt_job(std::filesystem::path store_dir, std::string ticket);

// Signs out everywhere; true when a record existed and was removed.
JobOutcome forget_job(std::filesystem::path store_dir);

}  // namespace shell
