#include "startup_handoff.h"

#include <optional>

#include "last_seen_signout.h"
#include "shared_signin/account_service.h"
#include "shared_signin/context.h"
#include "shared_signin/device_lock.h"
#include "shared_signin/lock_keeper.h"
#include "shared_signin/record.h"
#include "shared_signin/secret_store.h"
#include "shared_signin/session_address.h"
#include "shared_signin/signout_stamp.h"
#include "signin_log.h"

namespace shell {

namespace {

using Outcome = StartupSigninOutcome;
using Reason = StartupSigninOutcome::Reason;
using shared_signin::NetErrorKind;

// Everything between taking the lock and releasing it. The record is read,
// rewritten or deleted over one connection to the secret store.
Outcome hand_off_under_lock(shared_signin::SigninContext& ctx, std::string_view start_address) {
    auto store = shared_signin::SecretStoreConnection::open(ctx.ids);
    if (!store) return Outcome::own_signin(Reason::NoVault);
    auto loaded = store->load_shared_record();
    if (!loaded) return Outcome::own_signin(Reason::NoVault);
    if (!loaded->has_value()) return Outcome::own_signin(Reason::NoRecord);
    const shared_signin::SharedRecord& old_record = **loaded;

    auto tokens = shared_signin::refresh_session(ctx.client, old_record.refresh_token);
    if (!tokens) {
        if (tokens.error() != NetErrorKind::Unauthorized) return Outcome::own_signin(Reason::Offline);
        (void)store->delete_shared_record();
        return Outcome::own_signin(Reason::Refused);
    }

    auto new_record = shared_signin::make_shared_record(old_record.user_id, tokens->refresh_token);
    if (!new_record) return Outcome::own_signin(Reason::NoVault);
    if (!store->write_shared_record(shared_signin::shared_record_to_json(*new_record))) {
        return Outcome::own_signin(Reason::NoVault);
    }

    auto ticket = shared_signin::mint_ticket(ctx.client, tokens->token);
    if (!ticket) {
        if (ticket.error() != NetErrorKind::Unauthorized) return Outcome::own_signin(Reason::Offline);
        (void)store->delete_shared_record();
        return Outcome::own_signin(Reason::Refused);
    }
    return Outcome::hand_off(shared_signin::session_url(*ticket, shared_signin::safe_next_path(start_address)));
}

Outcome hand_off(std::string_view start_address) {
    shared_signin::SigninContext ctx = shared_signin::new_signin_context();
    exchange_last_seen_signout(shared_signin::read_signed_out_at(ctx.store_dir));
    auto lock = shared_signin::acquire_device_lock(ctx.store_dir, ctx.lock_timeout);
    if (!lock) return Outcome::own_signin(Reason::Busy);
    Outcome outcome = [&] {
        shared_signin::LockKeeper keeper(*lock);
        return hand_off_under_lock(ctx, start_address);
    }();
    shared_signin::release_device_lock(*lock);
    return outcome;
}

}  // namespace

std::string_view reason_word(Reason reason) {
    switch (reason) {
        case Reason::NoRecord: return "no-record";
        case Reason::Refused: return "refused";
        case Reason::Offline: return "offline";
        case Reason::Busy: return "busy";
        case Reason::NoVault: return "no-vault";
    }
    return "no-record";
}

StartupSigninOutcome run_startup_handoff(std::string_view start_address) {
    Outcome outcome = hand_off(start_address);
    if (outcome.is_hand_off()) {
        log_signin("start: shared session \u2192 ticket hand-off");
    } else {
        log_signin("start: own sign-in (" + std::string(reason_word(outcome.reason)) + ")");
    }
    return outcome;
}

}  // namespace shell
