#include "update_text.h"

#include <glib.h>

#include "dispatcher/trusted_caller.h"

namespace shell {

bool update_caller_trusted(webview::Invocation& call) {
    if (is_trusted_caller(call.caller)) return true;
    std::move(call.responder).reject("update: not the application's own page");
    return false;
}

std::string path_text(std::string_view path) {
    gchar* valid = g_utf8_make_valid(path.data(), static_cast<gssize>(path.size()));
    std::string text(valid);
    g_free(valid);
    return text;
}

}  // namespace shell
