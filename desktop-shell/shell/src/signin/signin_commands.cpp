#include "signin_commands.h"

#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "dispatcher/trusted_caller.h"
#include "last_seen_signout.h"
#include "panel_address.h"
#include "shared_signin/context.h"
#include "shared_signin/secret_store.h"
#include "shared_signin/signout_stamp.h"
#include "shared_signin/store_dir.h"
#include "signin_log.h"
#include "signin_switch.h"
#include "urlkit/url.h"

namespace shell {

namespace {

constexpr const char* kUntrusted = "no";

// Hands `job` to the blocking pool together with what answers its outcome:
// `then` runs on the blocking worker after the job, or at once with "worker"
// when the job cannot run (the pool's queue is full, no worker could be
// started). No thread waits for the job meanwhile.
template <class Job, class Then>
void on_blocking_pool(webview::App& app, Job job, Then then) {
    app.blocking_pool().submit([job = std::move(job), then = std::move(then)](bool run) mutable {
        JobOutcome outcome = shared_signin::Unexpected{std::string("worker")};
        if (run) {
            try {
                outcome = job();
            } catch (...) {  // a job that throws ends without an outcome
            }
        }
        then(outcome);
    });
}

// What answers the call with a job's outcome.
auto answer_with(webview::Responder responder) {
    return [responder = std::move(responder)](const JobOutcome& outcome) mutable {
        if (!outcome) return std::move(responder).reject(outcome.error());
        std::move(responder).resolve(*outcome);
    };
}

// Switched off: `then` gets false at once, nothing logged. Otherwise
// forget_job on the blocking pool, and `then` gets its outcome ("worker" when
// it ends without one).
template <class Then>
void run_forget_job(webview::App& app, Then then) {
    if (!shared_signin_enabled()) return then(false);
    on_blocking_pool(app, [dir = shared_signin::signin_store_dir()] { return forget_job(dir); }, std::move(then));
}

}  // namespace

void signin_state(webview::App&, webview::Invocation& call, const webview::CommandArgs&) {
    if (!is_trusted_caller(call.caller)) return std::move(call.responder).reject(kUntrusted);
    bool signed_in = false;
    if (shared_signin_enabled()) {
        shared_signin::SigninContext ctx = shared_signin::new_signin_context();
        const auto loaded = shared_signin::load_shared_record(ctx.ids);
        signed_in = loaded && loaded->has_value();
    }
    std::move(call.responder).resolve(nlohmann::json{{"signed_in", signed_in}});
}

void signin_mint(webview::App& app, webview::Invocation& call, const webview::CommandArgs& args) {
    if (!is_trusted_caller(call.caller)) return std::move(call.responder).reject(kUntrusted);
    if (!shared_signin_enabled()) return std::move(call.responder).resolve(false);
    on_blocking_pool(
        app, [dir = shared_signin::signin_store_dir(), access = *args.string("access")] { return mint_job(dir, access); },
        answer_with(std::move(call.responder)));
}

void signin_share(webview::App& app, webview::Invocation& call, const webview::CommandArgs& args) {
    if (!is_trusted_caller(call.caller)) return std::move(call.responder).reject(kUntrusted);
    if (!shared_signin_enabled()) return std::move(call.responder).resolve(false);
    on_blocking_pool(
        app, [dir = shared_signin::signin_store_dir(), ticket = *args.string("ticket")] { return adopt_job(dir, ticket); },
        answer_with(std::move(call.responder)));
}

void signin_forget(webview::App& app, webview::Invocation& call, const webview::CommandArgs&) {
    run_forget_job(app, answer_with(std::move(call.responder)));
}

void signin_forget_here(webview::App& app, webview::Invocation& call, const webview::CommandArgs&) {
    if (!is_trusted_caller(call.caller)) return std::move(call.responder).reject(kUntrusted);
    run_forget_job(app, [webview = call.webview, answer = answer_with(std::move(call.responder))](
                            const JobOutcome& outcome) mutable {
        if (!outcome) return answer(outcome);
        // This sign-out's own stamp is not one for the watch to act on.
        exchange_last_seen_signout(shared_signin::read_signed_out_at(shared_signin::signin_store_dir()));
        log_signin("forget: this app clears its cookies now");
        (void)webview.clear_browsing_data();
        // The page gets its answer before the navigation starts: a
        // navigation cuts off the answers still on their way to the page.
        answer(outcome);
        if (auto panel = urlkit::Url::parse(PANEL_ADDRESS)) (void)webview.navigate(*panel);
    });
}

}  // namespace shell
