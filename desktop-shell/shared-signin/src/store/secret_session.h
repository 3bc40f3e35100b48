// One conversation with the desktop Secret Service: a service object of its
// own on the session bus (which keeps the encryption session of the secrets
// once one is opened), a private main context that drives the asynchronous
// calls, and a deadline, so that nothing here can hang or wait for the user.
// The deadline covers connecting and the first operation; each later
// operation starts a deadline of its own. Nothing outlives the session, which
// is used only on the thread that opened it.
#pragma once

#include <libsecret/secret.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "shared_signin/expected.h"
#include "store/glib_ptr.h"

namespace shared_signin {

// What an asynchronous call handed to its callback.
struct Completion {
  GObjectPtr<GObject> source;
  GObjectPtr<GAsyncResult> result;
};

using StartCall = std::function<void(GCancellable*, GAsyncReadyCallback, gpointer)>;

class SecretSession {
 public:
  // Connects within `budget`; fails at once when there is no session bus.
  static Expected<std::unique_ptr<SecretSession>, std::string> open(
      std::chrono::milliseconds budget);
  ~SecretSession();
  SecretSession(const SecretSession&) = delete;
  SecretSession& operator=(const SecretSession&) = delete;

  SecretService* service() const { return service_.get(); }

  // A new deadline, one budget from now, for the next operation. A session
  // whose deadline has once run out stays failed.
  void renew_deadline();

  // Starts one call and waits for its completion or for the deadline; once
  // the deadline has run out, fails without starting anything.
  Expected<Completion, std::string> call(const StartCall& start);

  // The text for a call's error, with the cause when the deadline ran out.
  std::string describe(const GError* error) const;

 private:
  SecretSession(GMainContext* context, std::chrono::milliseconds budget);
  Expected<void, std::string> connect();

  GMainContext* context_;
  std::chrono::milliseconds budget_;
  std::chrono::steady_clock::time_point deadline_;
  GObjectPtr<GCancellable> cancellable_;
  GObjectPtr<SecretService> service_;
  bool timed_out_ = false;
};

}  // namespace shared_signin
