// The dispatcher's command table: name matching and the argument decoding
// of each row, with the exact texts pages get.
#include <gtest/gtest.h>

#include <ostream>

#include <set>
#include <string>

#include "shell_commands.h"

namespace shell {
namespace {

using nlohmann::json;

TEST(CommandNames, MatchExactlyAndOnlyTheTable) {
    const std::set<std::string> expected = {
        "tts_available",      "tts_speak",          "tts_stop",           "movek_gate_open",
        "movek_gate_show",    "movek_app_ready",    "movek_open_app_window", "movek_window_ctl",
        "movek_open_window",  "movek_update_begin", "movek_update_chunk", "movek_update_install",
        "movek_signin_state", "movek_signin_mint",  "movek_signin_share", "movek_signin_forget",
        "movek_signin_forget_here"};
    std::set<std::string> names;
    for (const ShellCommand& command : shell_commands()) {
        names.insert(std::string(command.name));
        const ShellCommand* found = find_shell_command(command.name);
        ASSERT_NE(found, nullptr) << command.name;
        EXPECT_EQ(found->name, command.name);
    }
    EXPECT_EQ(names, expected);
}

TEST(CommandNames, NearMissesAreNotHandled) {
    for (const char* name : {"movek_gate_open ", " movek_gate_open", "Movek_gate_open", "movek_gate_opem",
                             "movek_gate_ope", "zolf_devtools", "zolf_private_window", "zolf_set_options", "",
                             "tts", "movek_signin_forget_here_", "plugin:app|version", "movek_app_ready\n"}) {
        EXPECT_EQ(find_shell_command(name), nullptr) << '"' << name << '"';
    }
}

TEST(CommandRows, RunWhereTheyShould) {
    const std::set<std::string> tasks = {"movek_window_ctl",  "movek_open_window",   "movek_signin_mint",
                                         "movek_signin_share", "movek_signin_forget", "movek_signin_forget_here"};
    for (const ShellCommand& command : shell_commands()) {
        const bool task = tasks.contains(std::string(command.name));
        EXPECT_EQ(command.runs == ShellCommand::Runs::Task, task) << command.name;
        EXPECT_EQ(command.uses_update_slot, command.name.starts_with("movek_update_")) << command.name;
    }
}

struct DecodeCase {
    const char* command;
    webview::InvokeBody body;
    const char* error;  // "" when the decoding succeeds
};

void PrintTo(const DecodeCase& c, std::ostream* out) {
    *out << c.command << " ";
    if (const auto* json = std::get_if<nlohmann::json>(&c.body)) *out << json->dump(); else *out << "bytes";
}

class RowDecoding : public testing::TestWithParam<DecodeCase> {};

TEST_P(RowDecoding, GivesTheExactText) {
    const DecodeCase& c = GetParam();
    const ShellCommand* command = find_shell_command(c.command);
    ASSERT_NE(command, nullptr);
    auto args = webview::decode_command_args(command->name, c.body, command->args);
    EXPECT_EQ(args ? std::string() : args.error().message, c.error);
}

std::vector<std::uint8_t> bytes() { return {1, 2, 3}; }

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, RowDecoding,
    testing::Values(
        DecodeCase{"tts_speak", json::object(),
                   "invalid args `text` for command `tts_speak`: command tts_speak missing required key text"},
        DecodeCase{"tts_speak", json{{"text", "hi"}, {"rate", "1.5"}},
                   "invalid args `rate` for command `tts_speak`: invalid type: string \"1.5\", expected f32"},
        DecodeCase{"tts_speak", json{{"text", "hi"}, {"rate", nullptr}, {"lang", nullptr}}, ""},
        DecodeCase{"tts_speak", json{{"text", nullptr}},
                   "invalid args `text` for command `tts_speak`: invalid type: null, expected a string"},
        DecodeCase{"tts_speak", json{{"text", 5}, {"rate", "x"}},
                   "invalid args `text` for command `tts_speak`: invalid type: integer `5`, expected a string"},
        DecodeCase{"tts_speak", json{{"text", "hi"}, {"lang", true}},
                   "invalid args `lang` for command `tts_speak`: invalid type: boolean `true`, expected a string"},
        DecodeCase{"movek_update_begin", json{{"filename", "a.deb"}, {"total", -5}},
                   "invalid args `total` for command `movek_update_begin`: invalid value: integer `-5`, expected u64"},
        DecodeCase{"movek_update_begin", json{{"filename", "a.deb"}, {"total", 1.5}},
                   "invalid args `total` for command `movek_update_begin`: invalid type: floating point `1.5`, "
                   "expected u64"},
        DecodeCase{"movek_update_begin", json{{"filename", "a.deb"}, {"total", 18446744073709551615ull}}, ""},
        DecodeCase{"movek_update_chunk", json{{"data", json::array()}},
                   "invalid args `data` for command `movek_update_chunk`: invalid type: sequence, expected a string"},
        DecodeCase{"movek_window_ctl", json{{"op", "size"}, {"width", json::object()}},
                   "invalid args `width` for command `movek_window_ctl`: invalid type: map, expected f64"},
        DecodeCase{"movek_window_ctl", json{{"op", "size"}, {"width", -3}, {"height", 1e300}}, ""},
        DecodeCase{"movek_open_window", json{{"url", "https://x"}, {"label", 7}},
                   "invalid args `label` for command `movek_open_window`: invalid type: integer `7`, expected a "
                   "string"},
        DecodeCase{"movek_open_app_window", bytes(),
                   "invalid args `url` for command `movek_open_app_window`: command movek_open_app_window expected "
                   "a value for key url but the IPC call used a bytes payload"},
        DecodeCase{"movek_app_ready", bytes(), ""},
        DecodeCase{"movek_app_ready", json(nullptr), ""},
        DecodeCase{"movek_signin_mint", json::array({"access"}),
                   "invalid args `access` for command `movek_signin_mint`: command movek_signin_mint missing "
                   "required key access"},
        DecodeCase{"movek_signin_share", json{{"ticket", "t"}}, ""}));

}  // namespace
}  // namespace shell
