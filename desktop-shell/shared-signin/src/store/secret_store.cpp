// The shared record in the secret store: read, written and deleted whole.
#include "shared_signin/secret_store.h"

#include "movek/build_config.h"
#include "store/secret_entry.h"

namespace shared_signin {

// The account name is fixed, so all callers built with the same service name address the same
// entry.
SecretStoreIds secret_store_ids() {
  return {std::string(movek::config::kSigninServiceName), "shared"};
}

Expected<std::optional<SharedRecord>, SecretStoreError> load_shared_record(
    const SecretStoreIds& ids) {
  // These free functions each open a connection for a single operation; to run several over one
  // connection, keep a SecretStoreConnection.
  auto store = SecretStoreConnection::open(ids);
  if (!store) return Unexpected{store.error()};
  return store->load_shared_record();
}

Expected<void, SecretStoreError> write_shared_record(const SecretStoreIds& ids,
                                                     std::string_view json) {
  auto store = SecretStoreConnection::open(ids);
  if (!store) return Unexpected{store.error()};
  return store->write_shared_record(json);
}

// Deletes without parsing, so an entry whose text is no valid record is removed as well.
Expected<void, SecretStoreError> delete_shared_record(const SecretStoreIds& ids) {
  auto store = SecretStoreConnection::open(ids);
  if (!store) return Unexpected{store.error()};
  return store->delete_shared_record();
}

Expected<SecretStoreConnection, SecretStoreError> SecretStoreConnection::open(
    const SecretStoreIds& ids) {
  auto entry = SecretEntry::open(ids);
  if (!entry) return Unexpected{entry.error()};
  return SecretStoreConnection(std::make_unique<SecretEntry>(std::move(*entry)));
}

SecretStoreConnection::SecretStoreConnection(std::unique_ptr<SecretEntry> entry)
    : entry_(std::move(entry)) {}
// Moving and destroying the unique_ptr can delete a SecretEntry, which needs its complete type;
// secret_entry.h supplies it here.
SecretStoreConnection::SecretStoreConnection(SecretStoreConnection&&) noexcept = default;
SecretStoreConnection& SecretStoreConnection::operator=(SecretStoreConnection&&) noexcept =
    default;
SecretStoreConnection::~SecretStoreConnection() = default;

Expected<std::optional<SharedRecord>, SecretStoreError>
SecretStoreConnection::load_shared_record() {
  auto text = entry_->read_text();
  if (!text) return Unexpected{text.error()};
  if (!text->has_value()) return std::optional<SharedRecord>();
  // Text that is not a valid record also gives an empty optional, the same as no entry; only a
  // failure of the store itself is an error.
  return parse_shared_record(**text);
}

Expected<void, SecretStoreError> SecretStoreConnection::write_shared_record(
    std::string_view json) {
  // The text is stored as given. If it is not a valid record, the write still succeeds and a later
  // load returns nothing.
  return entry_->write_text(json);
}

Expected<void, SecretStoreError> SecretStoreConnection::delete_shared_record() {
  return entry_->remove();
}

}  // namespace shared_signin
