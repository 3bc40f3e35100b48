// The start-up hand-off: the shared record turned into a fresh session and a
// one-time ticket before the main window exists, so the window can open the
// session address and arrive signed in.
#pragma once

#include <string>
#include <string_view>

namespace shell {

struct StartupSigninOutcome {
    enum class Kind { HandOff, OwnSignin };
    enum class Reason { NoRecord, Refused, Offline, Busy, NoVault };

    Kind kind = Kind::OwnSignin;
    std::string session_address;     // HandOff
    Reason reason = Reason::NoRecord;  // OwnSignin

    static StartupSigninOutcome hand_off(std::string address) {
        return {Kind::HandOff, std::move(address), Reason::NoRecord};
    }
    static StartupSigninOutcome own_signin(Reason why) { return {Kind::OwnSignin, {}, why}; }
    bool is_hand_off() const { return kind == Kind::HandOff; }
};

// "no-record", "refused", "offline", "busy", "no-vault".
std::string_view reason_word(StartupSigninOutcome::Reason reason);

// Blocks its caller: the store read, up to two HTTPS exchanges and the store
// write, all under the device lock. Writes the current sign-out stamp into
// the last seen one before taking the lock, and one line on standard error
// after releasing it. Touches no window, so it may run on any thread; at
// start-up it runs on one of its own (`PendingHandoff`) before the main
// window loads anything.
StartupSigninOutcome run_startup_handoff(std::string_view start_address);

}  // namespace shell
