// What every sign-in operation needs, built once per operation.
#pragma once

#include <chrono>
#include <filesystem>

#include "shared_signin/http_client.h"
#include "shared_signin/secret_store.h"

namespace shared_signin {

struct SigninContext {
  SecretStoreIds ids;
  std::filesystem::path store_dir;
  std::chrono::milliseconds lock_timeout;
  HttpClient client;
};

// {secret_store_ids(), signin_store_dir(), LOCK_TIMEOUT, signin_http_client()}.
SigninContext new_signin_context();

}  // namespace shared_signin
