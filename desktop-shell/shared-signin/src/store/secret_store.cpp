// The shared record in the secret store: read, written and deleted whole.
#include "shared_signin/secret_store.h"

#include "movek/build_config.h"
#include "store/secret_entry.h"

namespace shared_signin {

SecretStoreIds secret_store_ids() {
  return {std::string(movek::config::kSigninServiceName), "shared"};
}

Expected<std::optional<SharedRecord>, SecretStoreError> load_shared_record(
    const SecretStoreIds& ids) {
  auto entry = SecretEntry::open(ids);
  if (!entry) return Unexpected{entry.error()};
  auto text = entry->read_text();
  if (!text) return Unexpected{text.error()};
  if (!text->has_value()) return std::optional<SharedRecord>();
  return parse_shared_record(**text);
}

Expected<void, SecretStoreError> write_shared_record(const SecretStoreIds& ids,
                                                     std::string_view json) {
  auto entry = SecretEntry::open(ids);
  if (!entry) return Unexpected{entry.error()};
  return entry->write_text(json);
}

Expected<void, SecretStoreError> delete_shared_record(const SecretStoreIds& ids) {
  auto entry = SecretEntry::open(ids);
  if (!entry) return Unexpected{entry.error()};
  return entry->remove();
}

}  // namespace shared_signin
