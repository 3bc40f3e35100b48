/*
 * Does the work behind minting, adopting and forgetting a shared sign-in, and logs how each ended.
 * Minting and adopting share one path: blank check, device lock, ticket, session, record; they
 * differ only in where the ticket comes from. Forgetting builds the same kind of context but
 * leaves the rest to sign_out_everywhere. Failures travel as SigninError until the last step turns
 * them into the word the caller gets.
 */
#include "signin_jobs.h"

#include <optional>
#include <string_view>

#include "shared_signin/account_service.h"
#include "shared_signin/context.h"
#include "shared_signin/device_lock.h"
#include "shared_signin/lock_keeper.h"
#include "shared_signin/record.h"
#include "shared_signin/secret_store.h"
#include "shared_signin/signin_error.h"
#include "shared_signin/signout.h"
#include "shared_signin/white_space.h"
#include "signin_log.h"

namespace shell {

namespace {

using shared_signin::NetErrorKind;
using shared_signin::SigninError;
using shared_signin::Unexpected;
using SigninResult = shared_signin::Expected<bool, SigninError>;

shared_signin::SigninContext job_context(std::filesystem::path store_dir) {
    return shared_signin::SigninContext{shared_signin::secret_store_ids(), std::move(store_dir),
                                        shared_signin::LOCK_TIMEOUT, shared_signin::signin_http_client()};
}

// Only Unauthorized becomes a refusal; the other kinds keep words of their own, so the page can
// tell them apart.
SigninError from_net_error(NetErrorKind kind) {
    switch (kind) {
        case NetErrorKind::Unauthorized: return SigninError::refused();
        case NetErrorKind::Unavailable: return SigninError::other("unavailable");
        case NetErrorKind::BadReply: return SigninError::other("bad-reply");
    }
    // Reached only by a value outside the enumerators above.
    return SigninError::other("unavailable");
}

// Under the lock: the ticket (minted now from an access token, or handed
// over), the session for it, and the session written as the shared record.
SigninResult store_session(shared_signin::SigninContext& ctx, std::optional<std::string_view> access_token,
                           std::string_view handed_ticket) {
    // Must outlive the exchange below, which gets a view into this string when a ticket is minted.
    std::string minted;
    if (access_token) {
        auto ticket = shared_signin::mint_ticket(ctx.client, *access_token);
        if (!ticket) return Unexpected{from_net_error(ticket.error())};
        minted = std::move(*ticket);
    }
    auto session = shared_signin::exchange_ticket(ctx.client, access_token ? std::string_view(minted) : handed_ticket);
    if (!session) return Unexpected{from_net_error(session.error())};
    auto record = shared_signin::make_shared_record(session->user_id, session->refresh_token);
    // A session that cannot form a record gets the same word as a failed write.
    if (!record) return Unexpected{SigninError::no_vault()};
    if (!shared_signin::write_shared_record(ctx.ids, shared_signin::shared_record_to_json(*record))) {
        return Unexpected{SigninError::no_vault()};
    }
    return true;
}

// mint_job and adopt_job: `text` is the access token (mint) or the ticket.
SigninResult session_job(std::filesystem::path store_dir, const std::string& text, bool mint) {
    shared_signin::SigninContext ctx = job_context(std::move(store_dir));
    // The trimmed form only tests for blank text; what is sent is the text as given.
    if (shared_signin::trim_white_space(text).empty()) {
        // Blank text, such as "  ", ends here before the lock is taken or the account service is
        // called.
        return Unexpected{SigninError::other(mint ? "bad-token" : "bad-ticket")};
    }
    // Held from before the first network call until the record is written, so jobs taking the same
    // lock cannot mix their steps. A lock not obtained is answered as busy.
    auto lock = shared_signin::acquire_device_lock(ctx.store_dir, ctx.lock_timeout);
    if (!lock) return Unexpected{SigninError::busy()};
    // The keeper's scope ends with this lambda, so it is destroyed before the lock is released
    // below.
    SigninResult result = [&] {
        shared_signin::LockKeeper keeper(*lock);
        return mint ? store_session(ctx, std::string_view(text), {}) : store_session(ctx, std::nullopt, text);
    }();
    shared_signin::release_device_lock(*lock);
    return result;
}

// The log and the caller get the same error word. On failure the success text is not used.
JobOutcome logged(std::string_view name, const SigninResult& result, std::string_view success_text) {
    if (!result) {
        std::string word = shared_signin::signin_error_code(result.error());
        log_signin(std::string(name) + ": " + word);
        return Unexpected{std::move(word)};
    }
    log_signin(std::string(name) + ": " + std::string(success_text));
    return *result;
}

}  // namespace

JobOutcome mint_job(std::filesystem::path store_dir, std::string access_token) {
    const SigninResult result = session_job(std::move(store_dir), access_token, true);
    return logged("mint", result, "shared record written");
}

JobOutcome adopt_job(std::filesystem::path store_dir, std::string ticket) {
    const SigninResult result = session_job(std::move(store_dir), ticket, false);
    return logged("adopt", result, "shared record written");
}

JobOutcome forget_job(std::filesystem::path store_dir) {
    // The context is dropped when the lambda returns, before the outcome is logged.
    const SigninResult result = [&] {
        shared_signin::SigninContext ctx = job_context(std::move(store_dir));
        return shared_signin::sign_out_everywhere(ctx);
    }();
    // The inner boolean is read only once a result is known to exist; false is still a success,
    // with no record found.
    if (result) return logged("forget", result, *result ? "record removed" : "no record");
    return logged("forget", result, {});
}

}  // namespace shell
