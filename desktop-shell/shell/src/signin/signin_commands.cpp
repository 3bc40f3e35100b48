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

// Runs `job` on the blocking pool and waits for it; the waiting async worker
// is lent back to its pool meanwhile.
template <class Job>
JobOutcome on_blocking_pool(webview::App& app, Job job) {
    try {
        return app.spawn_blocking(std::move(job)).get();
    } catch (...) {  // the job threw, or was dropped before it ran
        return shared_signin::Unexpected{std::string("worker")};
    }
}

void answer(webview::Invocation& call, const JobOutcome& outcome) {
    if (!outcome) return std::move(call.responder).reject(outcome.error());
    std::move(call.responder).resolve(*outcome);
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
    answer(call, on_blocking_pool(app, [dir = shared_signin::signin_store_dir(), access = *args.string("access")] {
               return mint_job(dir, access);
           }));
}

void signin_share(webview::App& app, webview::Invocation& call, const webview::CommandArgs& args) {
    if (!is_trusted_caller(call.caller)) return std::move(call.responder).reject(kUntrusted);
    if (!shared_signin_enabled()) return std::move(call.responder).resolve(false);
    answer(call, on_blocking_pool(app, [dir = shared_signin::signin_store_dir(), ticket = *args.string("ticket")] {
               return adopt_job(dir, ticket);
           }));
}

JobOutcome run_forget_job(webview::App& app) {
    if (!shared_signin_enabled()) return false;
    return on_blocking_pool(app, [dir = shared_signin::signin_store_dir()] { return forget_job(dir); });
}

void signin_forget(webview::App& app, webview::Invocation& call, const webview::CommandArgs&) {
    answer(call, run_forget_job(app));
}

void signin_forget_here(webview::App& app, webview::Invocation& call, const webview::CommandArgs&) {
    if (!is_trusted_caller(call.caller)) return std::move(call.responder).reject(kUntrusted);
    const JobOutcome outcome = run_forget_job(app);
    if (!outcome) return answer(call, outcome);
    // This sign-out's own stamp is not one for the watch to act on.
    exchange_last_seen_signout(shared_signin::read_signed_out_at(shared_signin::signin_store_dir()));
    log_signin("forget: this app clears its cookies now");
    (void)call.webview.clear_browsing_data();
    if (auto panel = urlkit::Url::parse(PANEL_ADDRESS)) (void)call.webview.navigate(*panel);
    answer(call, outcome);
}

}  // namespace shell
