// The shared record's entry in a real Secret Service (gnome-keyring in a
// private D-Bus session; see secret_service_main.cpp).
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <chrono>
#include <string>
#include <thread>

#include "run_process.h"
#include "scoped_env.h"
#include "shared_signin/record.h"
#include "shared_signin/secret_store.h"
#include "temp_dir.h"

namespace shared_signin {
namespace {

using namespace std::chrono_literals;

// Two distinct tokens let a test tell an old secret from its replacement. Error texts are also
// searched for them, since a message must not reveal the secret.
const std::string kTokenA = "tokenAAAAAAAAAAAAAAA";
const std::string kTokenB = "tokenBBBBBBBBBBBBBBB";

std::string record_json(const std::string& user, const std::string& token, std::int64_t at) {
  return shared_record_to_json({1, user, token, at});
}

// The helpers reach the item through separate programs, so a test can prepare and inspect the
// keyring without relying on the code it checks. Nothing is cleaned up afterwards: an item or a
// lock that a test leaves behind lasts as long as the session, and tests that count items or
// expect none need a keyring without leftovers.
class SecretStore : public testing::Test {
 protected:
  // The item as the secret-store tool of the desktop sees it.
  static ProcessResult tool(std::vector<std::string> args, const std::string& input = "",
                            bool with_stderr = false) {
    args.insert(args.begin(), "secret-tool");
    return run_process(args, input, with_stderr);
  }
  // Stores an item the way another client might: without "target".
  void store_without_target(const std::string& text) {
    // A failed ASSERT returns from this helper only, and the calling test goes on.
    ASSERT_EQ(tool({"store", "--label=other client", "service", ids.service, "username", ids.account},
                   text).status, 0);
  }
  void store_with_target(const std::string& text) {
    ASSERT_EQ(tool({"store", "--label=other client", "service", ids.service, "username", ids.account,
                    "target", "default"}, text).status, 0);
  }
  std::string listing() {
    // The tool prints the attributes on standard error.
    return tool({"search", "--all", "service", ids.service, "username", ids.account}, "", true).output;
  }
  // Each item in the listing starts with a line that holds its object path in brackets, so "[/" is
  // counted at line starts only. The loop finds those after a newline, and the last line adds the
  // one at the very start of the text: "[/a]\nx\n[/b]\n" gives 1 + 1 = 2.
  int item_count() {
    const std::string text = listing();
    int count = 0;
    for (std::size_t at = text.find("\n[/"); at != std::string::npos; at = text.find("\n[/", at + 1)) ++count;
    return count + (text.rfind("[/", 0) == 0 ? 1 : 0);
  }
  // Locks the login collection by a direct D-Bus call. The check covers the exit status of gdbus,
  // so it shows that the call was answered without an error. No helper unlocks the collection
  // again.
  static void lock_default_collection() {
    const auto locked = run_process({"gdbus", "call", "--session", "--dest", "org.freedesktop.secrets",
                                     "--object-path", "/org/freedesktop/secrets",
                                     "--method", "org.freedesktop.Secret.Service.Lock",
                                     "['/org/freedesktop/secrets/collection/login']"});
    ASSERT_EQ(locked.status, 0);
  }

  SecretStoreIds ids = secret_store_ids();
};

// First in this file: GLib keeps one session-bus connection per process, so
// a bus address that leads nowhere is only tried while none is open yet.
TEST_F(SecretStore, NoSessionBusIsAnErrorAtOnce) {
  TempDir runtime;  // holds no "bus"
  struct Case {
    std::optional<std::string> address;
  };
  // With no address set, the bus would be looked for in the runtime directory, which is empty
  // here. The autolaunch address needs an X display, which is why DISPLAY is unset as well.
  const Case cases[] = {{std::nullopt}, {""}, {"unix:path=/nonexistent/bus"}, {"autolaunch:"}};
  for (const auto& c : cases) {
    // Lives inside the loop, so the real environment is back after each case and in place when
    // item_count needs the real bus.
    ScopedEnv env;
    env.set("DBUS_SESSION_BUS_ADDRESS", c.address);
    env.set("XDG_RUNTIME_DIR", runtime.path().string());
    env.unset("DISPLAY");
    const auto start = std::chrono::steady_clock::now();
    const auto loaded = load_shared_record(ids);
    const auto written = write_shared_record(ids, record_json("erin", kTokenA, 1));
    const auto deleted = delete_shared_record(ids);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s) << "must not hang";
    ASSERT_FALSE(loaded);
    ASSERT_FALSE(written);
    ASSERT_FALSE(deleted);
    EXPECT_FALSE(loaded.error().empty());
    // The failed write was handed the token inside its JSON, and the error must not quote it.
    EXPECT_EQ(written.error().find(kTokenA), std::string::npos);
  }
  EXPECT_EQ(item_count(), 0);
}

TEST_F(SecretStore, IdsNameTheMakersService) {
  // Items are found by these values, so changing either would leave entries that are already
  // stored unfound.
  EXPECT_EQ(ids.service, "ir.movek.desktop.signin");
  EXPECT_EQ(ids.service.size(), 23u);
  EXPECT_EQ(ids.account, "shared");
}

// The result has two levels: the outer one says whether the store could be asked, the inner one
// whether it holds a record. A missing entry is a success without a record, and deleting it
// succeeds too.
TEST_F(SecretStore, NoEntryReadsAsNothingAndDeletesFine) {
  const auto loaded = load_shared_record(ids);
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_FALSE(loaded->has_value());
  const auto deleted = delete_shared_record(ids);
  EXPECT_TRUE(deleted) << deleted.error();
}

TEST_F(SecretStore, WriteReplaceAndDelete) {
  ASSERT_TRUE(write_shared_record(ids, record_json("alice", kTokenA, 5)));
  auto loaded = load_shared_record(ids);
  ASSERT_TRUE(loaded && loaded->has_value());
  EXPECT_EQ(**loaded, (SharedRecord{1, "alice", kTokenA, 5}));

  // Besides service and username, the stored item must carry target, with the value "default", and
  // an application attribute.
  const std::string items = listing();
  EXPECT_NE(items.find("attribute.target = default"), std::string::npos) << items;
  EXPECT_NE(items.find("attribute.application = "), std::string::npos) << items;

  // The user differs, but the ids are the same, so this write must replace the item: the count
  // stays at 1.
  ASSERT_TRUE(write_shared_record(ids, record_json("bob", kTokenB, 6)));
  loaded = load_shared_record(ids);
  ASSERT_TRUE(loaded && loaded->has_value());
  EXPECT_EQ(**loaded, (SharedRecord{1, "bob", kTokenB, 6}));
  EXPECT_EQ(item_count(), 1);

  ASSERT_TRUE(delete_shared_record(ids));
  EXPECT_EQ(item_count(), 0);
  loaded = load_shared_record(ids);
  ASSERT_TRUE(loaded);
  EXPECT_FALSE(loaded->has_value());
}

// The store object keeps one connection through all its steps, while the free functions in between
// play the other client and check the result from outside that connection.
TEST_F(SecretStore, OneConnectionReadsWritesAndDeletes) {
  auto store = SecretStoreConnection::open(ids);
  ASSERT_TRUE(store) << store.error();
  auto loaded = store->load_shared_record();
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_FALSE(loaded->has_value());

  ASSERT_TRUE(store->write_shared_record(record_json("hana", kTokenA, 1)));
  loaded = load_shared_record(ids);
  ASSERT_TRUE(loaded && loaded->has_value());
  EXPECT_EQ(**loaded, (SharedRecord{1, "hana", kTokenA, 1}));

  // What another client writes meanwhile is read, and replaced, not doubled.
  ASSERT_TRUE(write_shared_record(ids, record_json("hana", kTokenB, 2)));
  loaded = store->load_shared_record();
  ASSERT_TRUE(loaded && loaded->has_value());
  EXPECT_EQ((*loaded)->refresh_token, kTokenB);
  ASSERT_TRUE(store->write_shared_record(record_json("hana", kTokenA, 3)));
  EXPECT_EQ(item_count(), 1);
  loaded = load_shared_record(ids);
  ASSERT_TRUE(loaded && loaded->has_value());
  // The time 3 belongs to the last write, so neither the first record nor the other client's is
  // left.
  EXPECT_EQ((*loaded)->updated_at, 3);

  ASSERT_TRUE(store->delete_shared_record());
  EXPECT_EQ(item_count(), 0);
}

TEST_F(SecretStore, EachLaterOperationOfAConnectionHasATimeLimitOfItsOwn) {
  auto store = SecretStoreConnection::open(ids);
  ASSERT_TRUE(store) << store.error();
  ASSERT_TRUE(store->load_shared_record());
  // Longer than one limit, as a slow exchange between a read and a write may
  // be: a limit for the whole connection would have run out by now.
  std::this_thread::sleep_for(std::chrono::milliseconds(SECRET_STORE_TIMEOUT_MS) + 500ms);
  const auto written = store->write_shared_record(record_json("ivan", kTokenA, 4));
  ASSERT_TRUE(written) << written.error();
  const auto loaded = load_shared_record(ids);
  ASSERT_TRUE(loaded && loaded->has_value());
  EXPECT_EQ((*loaded)->user_id, "ivan");
}

// The write does not parse its text, so quotes and the final newline must arrive byte for byte.
TEST_F(SecretStore, StoresTheTextUnchanged) {
  const std::string text = "anything at all, also \"not a record\"\n";
  ASSERT_TRUE(write_shared_record(ids, text));
  EXPECT_EQ(tool({"lookup", "service", ids.service, "username", ids.account, "target", "default"}).output,
            text);
}

TEST_F(SecretStore, FindsAnItemWithoutTargetAndReplacesItsSecret) {
  // This item lacks target, so it can be found only by service and username.
  store_without_target(record_json("carol", kTokenA, 7));
  auto loaded = load_shared_record(ids);
  ASSERT_TRUE(loaded && loaded->has_value()) << (loaded ? "no record" : loaded.error());
  EXPECT_EQ((*loaded)->user_id, "carol");

  ASSERT_TRUE(write_shared_record(ids, record_json("carol", kTokenB, 8)));
  EXPECT_EQ(item_count(), 1);
  // The new secret went into the other client's item, which still has no target. A new item beside
  // it would have raised the count to 2.
  EXPECT_EQ(listing().find("attribute.target"), std::string::npos) << "the found item was replaced";
  loaded = load_shared_record(ids);
  ASSERT_TRUE(loaded && loaded->has_value());
  EXPECT_EQ((*loaded)->refresh_token, kTokenB);

  ASSERT_TRUE(delete_shared_record(ids));
  EXPECT_EQ(item_count(), 0);
}

// Both items match on service and username, and the one without target is stored first. The load
// must therefore choose by the third attribute.
TEST_F(SecretStore, PrefersTheItemWithAllThreeAttributes) {
  store_without_target(record_json("two", kTokenA, 1));
  store_with_target(record_json("three", kTokenB, 2));
  const auto loaded = load_shared_record(ids);
  ASSERT_TRUE(loaded && loaded->has_value());
  EXPECT_EQ((*loaded)->user_id, "three");
}

// Text that is no valid record is neither reported as an error nor erased. The row with v 2 shows
// that a record of another version survives being read here.
TEST_F(SecretStore, InvalidStoredTextReadsAsNothingAndStaysUnchanged) {
  const std::string texts[] = {"not json", "", R"({"v":2,"user_id":"u","refresh_token":"0123456789abcdef"})",
                               R"({"v":1,"user_id":"u","refresh_token":"short"})"};
  for (const auto& text : texts) {
    // The attributes are the same in each pass, so the tool replaces the previous text and the
    // lookup below meets a single item.
    store_with_target(text);
    const auto loaded = load_shared_record(ids);
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_FALSE(loaded->has_value()) << text;
    EXPECT_EQ(tool({"lookup", "service", ids.service, "username", ids.account}).output, text);
  }
}

TEST_F(SecretStore, ASecretThatIsNotTextIsAnError) {
  // The byte 0xFF cannot occur in UTF-8. Unlike a bad record, such a secret is an error, and its
  // message must leave out the token that follows the two bytes.
  store_with_target("\xFF\xFE" + kTokenA);
  const auto loaded = load_shared_record(ids);
  ASSERT_FALSE(loaded);
  EXPECT_FALSE(loaded.error().empty());
  EXPECT_EQ(loaded.error().find(kTokenA), std::string::npos);
}

TEST_F(SecretStore, FindsTheBusThroughTheRuntimeDirectory) {
  const std::string address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const std::string prefix = "unix:path=";
  if (address.rfind(prefix, 0) != 0) GTEST_SKIP() << "the bus has no socket path: " << address;
  // Other keys may follow the path after a comma. In "unix:path=/tmp/b,guid=1" the comma is at 16
  // and the prefix has 10 characters, so 6 are taken: "/tmp/b". Without a comma the count is huge
  // and substr stops at the end of the text.
  const std::string socket = address.substr(prefix.size(), address.find(',') - prefix.size());
  TempDir runtime;
  // With the address unset below, this link named "bus" is what leads to the real socket.
  std::filesystem::create_symlink(socket, runtime / "bus");
  ScopedEnv env;
  env.unset("DBUS_SESSION_BUS_ADDRESS");
  env.set("XDG_RUNTIME_DIR", runtime.path().string());
  ASSERT_TRUE(write_shared_record(ids, record_json("dave", kTokenA, 9)));
  const auto loaded = load_shared_record(ids);
  ASSERT_TRUE(loaded && loaded->has_value());
  EXPECT_EQ((*loaded)->user_id, "dave");
}

TEST_F(SecretStore, ALockedCollectionIsAnErrorWithoutPrompting) {
  // Stored before the lock, so that the three calls meet a locked item and not a missing one.
  ASSERT_TRUE(write_shared_record(ids, record_json("frank", kTokenA, 3)));
  lock_default_collection();
  const auto start = std::chrono::steady_clock::now();
  const auto loaded = load_shared_record(ids);
  const auto written = write_shared_record(ids, record_json("frank", kTokenB, 4));
  const auto deleted = delete_shared_record(ids);
  // Three calls with one time limit each, plus 3 s of slack. Waiting for an unlock prompt that
  // nobody answers would go past it.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3 * std::chrono::milliseconds(SECRET_STORE_TIMEOUT_MS) + 3s);
  ASSERT_FALSE(loaded);
  ASSERT_FALSE(written);
  ASSERT_FALSE(deleted);
  // The stored item holds the first token and the refused write carried the second, so each
  // message is searched for both.
  for (const std::string& error : {loaded.error(), written.error(), deleted.error()}) {
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find(kTokenA), std::string::npos);
    EXPECT_EQ(error.find(kTokenB), std::string::npos);
  }
}

// No item is stored first, so this covers creating one, where the test above covers replacing one.
TEST_F(SecretStore, ALockedCollectionRefusesANewItem) {
  lock_default_collection();
  const auto written = write_shared_record(ids, record_json("gina", kTokenA, 3));
  ASSERT_FALSE(written);
  EXPECT_FALSE(written.error().empty());
}

}  // namespace
}  // namespace shared_signin
