// The shared record's item in the Secret Service. It is found by "service",
// "username" and "target" ("default") and, when none matches, by "service"
// and "username" alone, so that items written by other apps' clients count.
// Nothing here asks the user to unlock anything: a locked item or collection
// is an error.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared_signin/expected.h"
#include "shared_signin/secret_store.h"
#include "store/secret_session.h"

namespace shared_signin {

// Several operations may follow one another on one entry, sharing its
// connection; connecting and the first operation share one time limit, and
// each later operation has one of its own.
class SecretEntry {
 public:
  // Nothing is looked up yet; fails when the Secret Service cannot be reached.
  static Expected<SecretEntry, std::string> open(const SecretStoreIds& ids);

  // The secret as text; nothing when there is no entry.
  Expected<std::optional<std::string>, std::string> read_text();
  // Replaces the secret of the item found, or creates the item.
  Expected<void, std::string> write_text(std::string_view text);
  // Deletes every item found; no entry is success.
  Expected<void, std::string> remove();

 private:
  using Items = std::vector<GObjectPtr<SecretItem>>;
  SecretEntry(std::unique_ptr<SecretSession> session, SecretStoreIds ids);

  Expected<Items, std::string> find_items();
  Expected<Items, std::string> search(bool with_target);
  Expected<void, std::string> create_item(std::string_view text);
  // Gives every operation after the first a time limit of its own.
  void begin_operation();

  std::unique_ptr<SecretSession> session_;
  SecretStoreIds ids_;
  bool used_ = false;
};

}  // namespace shared_signin
