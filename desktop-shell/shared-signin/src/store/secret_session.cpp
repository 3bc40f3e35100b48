/*
 * Makes libsecret's asynchronous calls behave like blocking ones with a time limit. open checks
 * for a bus, creates a session whose private main context becomes the thread's default, so that
 * callbacks arrive there, and then connects. call starts a request and runs that context until
 * on_call_ready stores the result; at the deadline it cancels and waits a short grace period more.
 * From then on timed_out_ stays set, and later calls fail at once.
 */
#include "store/secret_session.h"

#include <algorithm>

#include "store/session_bus_check.h"

namespace shared_signin {
namespace {

using Clock = std::chrono::steady_clock;

// How long a call that was cancelled at the deadline may take to wind up.
constexpr std::chrono::milliseconds kCancelGrace{1000};

// Shared by a waiting call and its callback. When the wait gives up, the
// callback (if it ever runs) frees it.
struct PendingCall {
  Completion completion;
  bool done = false;
  bool abandoned = false;
};

void on_call_ready(GObject* source, GAsyncResult* result, gpointer data) {
  auto* pending = static_cast<PendingCall*>(data);
  if (pending->abandoned) {
    delete pending;
    return;
  }
  // The callback only borrows the source and the result, so each needs a reference of its own to
  // outlast this function.
  if (source != nullptr) pending->completion.source.reset(G_OBJECT(g_object_ref(source)));
  pending->completion.result.reset(G_ASYNC_RESULT(g_object_ref(result)));
  pending->done = true;
}

gboolean wake_up(gpointer) { return G_SOURCE_REMOVE; }

// Runs one iteration of `context`, waiting at most until `until`.
void iterate_until(GMainContext* context, Clock::time_point until) {
  // Rounded up, because with 0.4 ms left rounding down would give a timeout of 0 and make the
  // caller spin until the deadline.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
  GSource* timer = g_timeout_source_new(static_cast<guint>(std::max<long long>(0, left.count())));
  g_source_set_callback(timer, wake_up, nullptr, nullptr);
  g_source_attach(timer, context);
  g_main_context_iteration(context, TRUE);
  g_source_destroy(timer);
  g_source_unref(timer);
}

constexpr const char* kNoAnswerText = "secret store: no answer in time";

}  // namespace

SecretSession::SecretSession(GMainContext* context, std::chrono::milliseconds budget)
    : context_(context),
      budget_(budget),
      deadline_(Clock::now() + budget),
      cancellable_(g_cancellable_new()) {
  g_main_context_push_thread_default(context_);
}

SecretSession::~SecretSession() {
  // Released while the context is still the thread's default, so that cleanup they queue lands
  // where the loop below can run it.
  service_.reset();
  cancellable_.reset();
  // Let what the closing objects queued here run before the context goes.
  for (int i = 0; i < 100 && g_main_context_iteration(context_, FALSE); ++i) {
  }
  g_main_context_pop_thread_default(context_);
  g_main_context_unref(context_);
}

Expected<std::unique_ptr<SecretSession>, std::string> SecretSession::open(
    std::chrono::milliseconds budget) {
  if (auto bus = check_session_bus(); !bus) return Unexpected{bus.error()};
  std::unique_ptr<SecretSession> session(new SecretSession(g_main_context_new(), budget));
  if (auto connected = session->connect(); !connected) return Unexpected{connected.error()};
  return session;
}

// A service object of our own (not libsecret's shared one), dropped with the
// session.
Expected<void, std::string> SecretSession::connect() {
  auto opened = call([](GCancellable* cancel, GAsyncReadyCallback done, gpointer data) {
    secret_service_open(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_NONE, cancel, done, data);
  });
  if (!opened) return Unexpected{opened.error()};
  GError* raw_error = nullptr;
  service_.reset(secret_service_open_finish(opened->result.get(), &raw_error));
  GErrorPtr error(raw_error);
  if (!service_) return Unexpected{describe(error.get())};
  return {};
}

void SecretSession::renew_deadline() {
  if (!timed_out_) deadline_ = Clock::now() + budget_;
}

Expected<Completion, std::string> SecretSession::call(const StartCall& start) {
  if (timed_out_) return Unexpected{std::string(kNoAnswerText)};
  auto* pending = new PendingCall;
  start(cancellable_.get(), on_call_ready, pending);
  Clock::time_point give_up = deadline_ + kCancelGrace;
  while (!pending->done) {
    const auto now = Clock::now();
    if (!timed_out_ && now >= deadline_) {
      timed_out_ = true;
      g_cancellable_cancel(cancellable_.get());
      // Counted from the moment of cancelling, not from the deadline, so a late wake-up still
      // leaves the call its full grace period.
      give_up = now + kCancelGrace;
    }
    if (timed_out_ && now >= give_up) {
      // The started call still holds this pointer, so it cannot be freed here. on_call_ready
      // deletes it if it runs later, for example from the destructor's loop.
      pending->abandoned = true;
      return Unexpected{std::string(kNoAnswerText)};
    }
    iterate_until(context_, timed_out_ ? give_up : deadline_);
  }
  Completion completion = std::move(pending->completion);
  delete pending;
  return completion;
}

std::string SecretSession::describe(const GError* error) const {
  // After a timeout the error is often just the cancellation, so the text names the real cause.
  if (timed_out_) return kNoAnswerText;
  return std::string("secret store: ") + (error != nullptr ? error->message : "unknown failure");
}

}  // namespace shared_signin
