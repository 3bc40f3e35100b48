/*
 * Serves the page's speech calls by running external programs. Speaking and stopping look the
 * speech program up anew on each call, while the availability answer is kept after its first
 * probe. Lookups and cancels are waited for and block the calling thread; the speaking process
 * itself is not.
 */
#include "speech_commands.h"

#include <sys/wait.h>

#include "dispatcher/detached_process.h"
#include "speech_request.h"

namespace shell::speech {

namespace {

// The first probe's answer; read and written on the main thread only.
struct SpeechAvailable {
    // Kept apart from the answer so that a negative result is remembered too and not probed again.
    bool probed = false;
    bool available = false;
};
SpeechAvailable speech_available;

constexpr std::string_view kCancel = "-C";

// `spd-say -C` with every stream inherited, waited for; its outcome does not
// matter.
void cancel_speech(const std::string& program) {
    (void)run_and_wait({program, {program, std::string(kCancel)}, false, true});
}

}  // namespace

std::optional<std::string> find_speech_command() {
    const std::string program(kSpeechProgram);
    const webview::Result<int> status = run_and_wait({"which", {"which", program}, true, true});
    // The exit status means something only after a normal exit, so a lookup ended by a signal
    // counts as not found.
    if (!status || !WIFEXITED(status.value()) || WEXITSTATUS(status.value()) != 0) return std::nullopt;
    return program;
}

void tts_available(webview::App&, webview::Invocation& call, const webview::CommandArgs&) {
    if (!speech_available.probed) {
        speech_available.available = find_speech_command().has_value();
        speech_available.probed = true;
    }
    std::move(call.responder).resolve(speech_available.available);
}

void tts_speak(webview::App&, webview::Invocation& call, const webview::CommandArgs& args) {
    const std::optional<std::string> program = find_speech_command();
    if (!program) return std::move(call.responder).reject("no tts backend");
    const std::string_view text = first_characters(*args.string("text"), kMaxSpokenCharacters);
    // The cut comes before this test, so 400 blanks followed by words count as blank. Blank text
    // returns before the cancel and leaves running speech alone.
    if (is_blank(text)) return std::move(call.responder).resolve(nullptr);
    // The cancel is waited for before the new speaker starts, so it cannot silence the new text.
    cancel_speech(*program);

    DetachedProcess speaker{*program, {*program}, true, true};
    for (std::string& arg : speak_arguments(text, args.string("lang"), args.f32("rate").value_or(1.0f))) {
        speaker.argv.push_back(std::move(arg));
    }
    const webview::Status started = start_detached_process(speaker);
    if (!started) return std::move(call.responder).reject(started.error().message);
    // Null means the speaker was started, not that it has finished speaking.
    std::move(call.responder).resolve(nullptr);
}

void tts_stop(webview::App&, webview::Invocation& call, const webview::CommandArgs&) {
    if (const std::optional<std::string> program = find_speech_command()) cancel_speech(*program);
    std::move(call.responder).resolve(nullptr);
}

}  // namespace shell::speech
