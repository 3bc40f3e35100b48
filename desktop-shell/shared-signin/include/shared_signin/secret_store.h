// The shared record's entry in the desktop Secret Service (D-Bus session bus).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shared_signin/expected.h"
#include "shared_signin/record.h"

namespace shared_signin {

struct SecretStoreIds {
  std::string service;  // movek::config::kSigninServiceName
  std::string account;  // "shared"
};

SecretStoreIds secret_store_ids();

// Every call below opens its own connection and gives up after this long, so
// a missing bus, a missing service or a locked collection never hangs it.
// The calls never ask the user to unlock anything.
inline constexpr int SECRET_STORE_TIMEOUT_MS = 5000;

// The error texts are for diagnosis only; they never contain the secret.
using SecretStoreError = std::string;

// The stored record; nothing when there is no entry or its text is not a
// valid record (the entry is then left as it is).
Expected<std::optional<SharedRecord>, SecretStoreError> load_shared_record(
    const SecretStoreIds& ids);

// Stores `json` unchanged as the entry's secret, creating the entry or
// replacing the secret of the one found.
Expected<void, SecretStoreError> write_shared_record(const SecretStoreIds& ids,
                                                     std::string_view json);

// Deletes the entry; no entry counts as success.
Expected<void, SecretStoreError> delete_shared_record(const SecretStoreIds& ids);

class SecretEntry;

// One connection for a caller that reads the record and then writes or
// deletes it: the same three operations as above, without connecting again
// and setting up the encryption of the secrets again for each. Connecting and
// the first operation share one SECRET_STORE_TIMEOUT_MS; each later operation
// has one of its own. An operation that ran out of time leaves the
// connection failed. Used on the thread that opened it.
class SecretStoreConnection {
 public:
  static Expected<SecretStoreConnection, SecretStoreError> open(const SecretStoreIds& ids);
  SecretStoreConnection(SecretStoreConnection&&) noexcept;
  SecretStoreConnection& operator=(SecretStoreConnection&&) noexcept;
  ~SecretStoreConnection();

  Expected<std::optional<SharedRecord>, SecretStoreError> load_shared_record();
  Expected<void, SecretStoreError> write_shared_record(std::string_view json);
  Expected<void, SecretStoreError> delete_shared_record();

 private:
  explicit SecretStoreConnection(std::unique_ptr<SecretEntry> entry);
  std::unique_ptr<SecretEntry> entry_;
};

}  // namespace shared_signin
