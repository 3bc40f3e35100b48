// The command table: names, where the body runs, and the argument keys in
// decoding order.
#include <array>
#include <string>
#include <vector>

#include "gate_commands.h"
#include "open_app_window.h"
#include "shell_commands.h"
#include "signin/signin_commands.h"
#include "speech/speech_commands.h"
#include "update/update_commands.h"
#include "window_commands/open_window.h"
#include "window_commands/window_ctl.h"

namespace shell {

namespace {

using webview::ArgSpec;
using webview::ArgType;
using Runs = ShellCommand::Runs;

constexpr ArgSpec kSpeak[] = {{"text", ArgType::String, true}, {"lang", ArgType::String}, {"rate", ArgType::F32}};
constexpr ArgSpec kUrl[] = {{"url", ArgType::String, true}};
constexpr ArgSpec kWindowCtl[] = {{"op", ArgType::String, true}, {"width", ArgType::F64}, {"height", ArgType::F64}};
constexpr ArgSpec kOpenWindow[] = {{"url", ArgType::String, true},
                                   {"width", ArgType::F64},
                                   {"height", ArgType::F64},
                                   {"label", ArgType::String},
                                   {"title", ArgType::String}};
constexpr ArgSpec kUpdateBegin[] = {{"filename", ArgType::String, true}, {"total", ArgType::U64}};
constexpr ArgSpec kUpdateChunk[] = {{"data", ArgType::String, true}};
constexpr ArgSpec kAccess[] = {{"access", ArgType::String, true}};
constexpr ArgSpec kTicket[] = {{"ticket", ArgType::String, true}};

constexpr ShellCommand kCommands[] = {
    {"tts_available", Runs::Inline, false, {}, speech::tts_available},
    {"tts_speak", Runs::Inline, false, kSpeak, speech::tts_speak},
    {"tts_stop", Runs::Inline, false, {}, speech::tts_stop},
    {"movek_gate_open", Runs::Inline, false, {}, gate_open},
    {"movek_gate_show", Runs::Inline, false, {}, gate_open},
    {"movek_app_ready", Runs::Inline, false, {}, app_ready},
    {"movek_open_app_window", Runs::Inline, false, kUrl, open_app_window},
    {"movek_window_ctl", Runs::Task, false, kWindowCtl, window_ctl},
    {"movek_open_window", Runs::Task, false, kOpenWindow, open_window},
    {"movek_update_begin", Runs::Inline, true, kUpdateBegin, update_begin},
    {"movek_update_chunk", Runs::Inline, true, kUpdateChunk, update_chunk},
    {"movek_update_install", Runs::Inline, true, {}, update_install},
    {"movek_signin_state", Runs::Inline, false, {}, signin_state},
    {"movek_signin_mint", Runs::Task, false, kAccess, signin_mint},
    {"movek_signin_share", Runs::Task, false, kTicket, signin_share},
    {"movek_signin_forget", Runs::Task, false, {}, signin_forget},
    {"movek_signin_forget_here", Runs::Task, false, {}, signin_forget_here},
};

constexpr std::size_t kLongestName = 24;

// The rows by name length.
using LengthIndex = std::array<std::vector<const ShellCommand*>, kLongestName + 1>;

LengthIndex make_length_index() {
    LengthIndex index;
    for (const ShellCommand& command : kCommands) index.at(command.name.size()).push_back(&command);
    return index;
}

}  // namespace

const ShellCommand* find_shell_command(std::string_view name) {
    static const LengthIndex index = make_length_index();
    if (name.size() >= index.size()) return nullptr;
    for (const ShellCommand* command : index[name.size()]) {
        if (command->name == name) return command;
    }
    return nullptr;
}

std::span<const ShellCommand> shell_commands() { return kCommands; }

}  // namespace shell
