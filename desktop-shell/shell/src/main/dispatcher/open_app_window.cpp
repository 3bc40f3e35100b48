/*
 * Checks a page-supplied address against the built-in panel host, then starts the running program
 * again with that address as its argument. The checks come first, so nothing is started for a
 * refused address. Success means only that the start worked, as the new process is not waited for.
 */
#include "open_app_window.h"

#include <unistd.h>

#include <cerrno>

#include "detached_process.h"
#include "os_error.h"
#include "panel_address.h"
#include "urlkit/url.h"

namespace shell {

namespace {

constexpr const char* kOwnExecutable = "/proc/self/exe";
// Linux appends this text to the link target once the running file has been unlinked or replaced.
constexpr std::string_view kDeletedMark = " (deleted)";

// The path of the running program.
webview::Result<std::string> own_executable_path() {
    std::string path(4096, '\0');
    const ssize_t length = readlink(kOwnExecutable, path.data(), path.size());
    if (length < 0) return webview::Error{os_error_text(errno)};
    // readlink cuts a long target silently and adds no terminator, so a completely filled buffer
    // (4096 bytes) counts as too long.
    if (static_cast<std::size_t>(length) >= path.size()) return webview::Error{os_error_text(ENAMETOOLONG)};
    path.resize(static_cast<std::size_t>(length));
    return path;
}

}  // namespace

void open_app_window(webview::App&, webview::Invocation& call, const webview::CommandArgs& args) {
    const auto panel = urlkit::Url::parse(PANEL_ADDRESS);
    if (!panel) return std::move(call.responder).reject("movek_open_app_window: no panel address");
    const auto address = urlkit::Url::parse(*args.string("url"));
    if (!address) return std::move(call.responder).reject("bad address");
    if (address->scheme() != "https" || !address->has_host() || !panel->has_host() ||
        address->hostname() != panel->hostname()) {
        return std::move(call.responder).reject("foreign host refused");
    }
    const webview::Result<std::string> program = own_executable_path();
    if (!program) return std::move(call.responder).reject(program.error().message);
    // When the program's file has been replaced since it started, the running
    // image itself is started again.
    const std::string& path = program.value();
    const std::string file = path.ends_with(kDeletedMark) ? kOwnExecutable : path;
    // The parsed address is passed on in its serialized form, not as the page's raw text. argv[0]
    // keeps the link text, mark included, even when `file` is the /proc link.
    const webview::Status started = start_detached_process({file, {path, address->href()}});
    if (!started) return std::move(call.responder).reject(started.error().message);
    std::move(call.responder).resolve(nullptr);
}

}  // namespace shell
