/*
 * Finds, reads, writes and deletes the shared record's item through libsecret's asynchronous
 * calls. Reading, writing and removing each settle the deadline in begin_operation and then look
 * the items up afresh with find_items, so no item is kept between operations. Each request goes
 * through SecretSession::call, which waits for it, and the matching finish function then takes the
 * outcome from the result. Failures come back as text, and the first one ends the operation,
 * except that remove passes over locked items before reporting them.
 */
#include "store/secret_entry.h"

#include "text/unicode_text.h"

namespace shared_signin {
namespace {

constexpr const char* kTarget = "default";
constexpr const char* kLabel = "Movek desktop sign-in";
constexpr const char* kApplication = "movek-desktop-shell";
constexpr const char* kLockedText = "secret store: the entry is locked";

// Items of other clients carry other schema names, so the name is not matched.
const SecretSchema* record_schema() {
  // Built once and kept for the life of the process, as asynchronous calls are handed its address.
  // The zeroed slots after the fourth attribute have a null name, which ends the list.
  static const SecretSchema schema = [] {
    SecretSchema s{};
    s.name = "org.freedesktop.Secret.Generic";
    s.flags = SECRET_SCHEMA_DONT_MATCH_NAME;
    const char* names[] = {"service", "username", "target", "application"};
    for (std::size_t i = 0; i < std::size(names); ++i) {
      s.attributes[i] = {names[i], SECRET_SCHEMA_ATTRIBUTE_STRING};
    }
    return s;
  }();
  return &schema;
}

// Keys and values point into strings that outlive the table.
GHashTablePtr attribute_table(std::initializer_list<std::pair<const char*, const char*>> pairs) {
  // g_hash_table_new sets no free functions, so the table does not free its strings; the
  // const_casts below only fit GLib's untyped pointers.
  GHashTablePtr table(g_hash_table_new(g_str_hash, g_str_equal));
  for (const auto& [name, value] : pairs) {
    g_hash_table_insert(table.get(), const_cast<char*>(name), const_cast<char*>(value));
  }
  return table;
}

struct SecretValueUnref {
  void operator()(SecretValue* value) const { secret_value_unref(value); }
};
using SecretValuePtr = std::unique_ptr<SecretValue, SecretValueUnref>;

SecretValuePtr text_value(std::string_view text) {
  // The size is passed along because a string_view need not end in a NUL byte.
  return SecretValuePtr(
      secret_value_new(text.data(), static_cast<gssize>(text.size()), "text/plain"));
}

// The pointer is borrowed from `items` and lasts only as long as that vector. Null means an empty
// list or one with every item locked, so callers rule out the empty case first.
SecretItem* first_unlocked(const std::vector<GObjectPtr<SecretItem>>& items) {
  for (const auto& item : items) {
    if (!secret_item_get_locked(item.get())) return item.get();
  }
  return nullptr;
}

}  // namespace

SecretEntry::SecretEntry(std::unique_ptr<SecretSession> session, SecretStoreIds ids)
    : session_(std::move(session)), ids_(std::move(ids)) {}

Expected<SecretEntry, std::string> SecretEntry::open(const SecretStoreIds& ids) {
  auto session = SecretSession::open(std::chrono::milliseconds(SECRET_STORE_TIMEOUT_MS));
  if (!session) return Unexpected{session.error()};
  return SecretEntry(std::move(*session), ids);
}

void SecretEntry::begin_operation() {
  // The first operation keeps the deadline that began in open; renewing it there would give
  // connecting and that operation two budgets instead of one.
  if (used_) session_->renew_deadline();
  used_ = true;
}

Expected<SecretEntry::Items, std::string> SecretEntry::search(bool with_target) {
  GHashTablePtr attributes =
      with_target ? attribute_table({{"service", ids_.service.c_str()},
                                     {"username", ids_.account.c_str()},
                                     {"target", kTarget}})
                  : attribute_table({{"service", ids_.service.c_str()},
                                     {"username", ids_.account.c_str()}});
  SecretService* service = session_->service();
  auto done = session_->call([&](GCancellable* cancel, GAsyncReadyCallback ready, gpointer data) {
    // SECRET_SEARCH_ALL asks for every match rather than one. No unlock flag goes with it, so
    // locked items are returned still locked and without a prompt.
    secret_service_search(service, record_schema(), attributes.get(), SECRET_SEARCH_ALL, cancel,
                          ready, data);
  });
  if (!done) return Unexpected{done.error()};
  GError* raw_error = nullptr;
  GList* found = secret_service_search_finish(service, done->result.get(), &raw_error);
  GErrorPtr error(raw_error);
  // An empty result is a null list, so only the error tells a failed search from one that matched
  // nothing.
  if (error) return Unexpected{session_->describe(error.get())};
  Items items;
  for (GList* link = found; link != nullptr; link = link->next) {
    // The list's references pass to these pointers, so g_list_free below must free the links
    // alone; unreferencing the items there would drop them twice.
    items.emplace_back(SECRET_ITEM(link->data));
  }
  g_list_free(found);
  return items;
}

Expected<SecretEntry::Items, std::string> SecretEntry::find_items() {
  auto items = search(/*with_target=*/true);
  // A failure returns here too: the wider search runs only after the first one succeeded with no
  // match.
  if (!items || !items->empty()) return items;
  return search(/*with_target=*/false);
}

Expected<std::optional<std::string>, std::string> SecretEntry::read_text() {
  begin_operation();
  auto items = find_items();
  if (!items) return Unexpected{items.error()};
  if (items->empty()) return std::optional<std::string>();
  SecretItem* item = first_unlocked(*items);
  if (item == nullptr) return Unexpected{std::string(kLockedText)};
  auto done = session_->call([&](GCancellable* cancel, GAsyncReadyCallback ready, gpointer data) {
    // The search did not ask for secrets, so the chosen item's secret is fetched now;
    // secret_item_get_secret has nothing to return before that.
    secret_item_load_secret(item, cancel, ready, data);
  });
  if (!done) return Unexpected{done.error()};
  GError* raw_error = nullptr;
  const bool loaded = secret_item_load_secret_finish(item, done->result.get(), &raw_error);
  GErrorPtr error(raw_error);
  if (!loaded) return Unexpected{session_->describe(error.get())};
  SecretValuePtr value(secret_item_get_secret(item));
  if (!value) return Unexpected{std::string("secret store: the entry has no secret")};
  gsize length = 0;
  const gchar* bytes = secret_value_get(value.get(), &length);
  // Built with the explicit length, so a NUL byte inside the secret does not cut the text short;
  // parse_shared_record refuses such text later.
  std::string text(bytes, length);
  if (!text::is_valid_utf8(text)) {
    return Unexpected{std::string("secret store: the stored secret is not UTF-8 text")};
  }
  return std::optional<std::string>(std::move(text));
}

Expected<void, std::string> SecretEntry::write_text(std::string_view text) {
  begin_operation();
  auto items = find_items();
  if (!items) return Unexpected{items.error()};
  if (items->empty()) return create_item(text);
  SecretItem* item = first_unlocked(*items);
  // Creating an item in this case would leave a second entry beside the locked one.
  if (item == nullptr) return Unexpected{std::string(kLockedText)};
  SecretValuePtr value = text_value(text);
  auto done = session_->call([&](GCancellable* cancel, GAsyncReadyCallback ready, gpointer data) {
    // Only the secret changes. The item keeps its attributes, so one found without a target stays
    // without it.
    secret_item_set_secret(item, value.get(), cancel, ready, data);
  });
  if (!done) return Unexpected{done.error()};
  GError* raw_error = nullptr;
  const bool set = secret_item_set_secret_finish(item, done->result.get(), &raw_error);
  GErrorPtr error(raw_error);
  if (!set) return Unexpected{session_->describe(error.get())};
  return {};
}

Expected<void, std::string> SecretEntry::create_item(std::string_view text) {
  SecretService* service = session_->service();
  auto found = session_->call([&](GCancellable* cancel, GAsyncReadyCallback ready, gpointer data) {
    secret_collection_for_alias(service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE,
                                cancel, ready, data);
  });
  if (!found) return Unexpected{found.error()};
  GError* raw_error = nullptr;
  GObjectPtr<SecretCollection> collection(
      secret_collection_for_alias_finish(found->result.get(), &raw_error));
  GErrorPtr error(raw_error);
  if (error) return Unexpected{session_->describe(error.get())};
  if (!collection) return Unexpected{std::string("secret store: no default collection")};
  // Tested beforehand because creating an item in a locked collection could raise an unlock
  // prompt.
  if (secret_collection_get_locked(collection.get())) {
    return Unexpected{std::string("secret store: the default collection is locked")};
  }
  // Holds every attribute that search asks for, target included, so the next find_items matches
  // this item on its first try. "application" is stored but not searched by.
  GHashTablePtr attributes = attribute_table({{"service", ids_.service.c_str()},
                                              {"username", ids_.account.c_str()},
                                              {"target", kTarget},
                                              {"application", kApplication}});
  SecretValuePtr value = text_value(text);
  auto made = session_->call([&](GCancellable* cancel, GAsyncReadyCallback ready, gpointer data) {
    secret_item_create(collection.get(), record_schema(), attributes.get(), kLabel, value.get(),
                       SECRET_ITEM_CREATE_NONE, cancel, ready, data);
  });
  if (!made) return Unexpected{made.error()};
  // raw_error is still null here, since an earlier error has already returned; a GError
  // out-parameter must start as null.
  GObjectPtr<SecretItem> item(secret_item_create_finish(made->result.get(), &raw_error));
  error.reset(raw_error);
  if (!item) return Unexpected{session_->describe(error.get())};
  return {};
}

Expected<void, std::string> SecretEntry::remove() {
  begin_operation();
  auto items = find_items();
  if (!items) return Unexpected{items.error()};
  bool any_locked = false;
  for (const auto& item : *items) {
    if (secret_item_get_locked(item.get())) {
      // A locked item does not end the loop. With one locked and one unlocked item, the unlocked
      // one is deleted and the result is still the locked error.
      any_locked = true;
      continue;
    }
    auto done = session_->call([&](GCancellable* cancel, GAsyncReadyCallback ready, gpointer data) {
      secret_item_delete(item.get(), cancel, ready, data);
    });
    if (!done) return Unexpected{done.error()};
    GError* raw_error = nullptr;
    const bool deleted = secret_item_delete_finish(item.get(), done->result.get(), &raw_error);
    GErrorPtr error(raw_error);
    // Items deleted in earlier rounds stay deleted; a repeated call searches again and sees only
    // what is left.
    if (!deleted) return Unexpected{session_->describe(error.get())};
  }
  if (any_locked) return Unexpected{std::string(kLockedText)};
  return {};
}

}  // namespace shared_signin
