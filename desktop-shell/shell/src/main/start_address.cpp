#include "start_address.h"

#include <glib.h>

#include "urlkit/url.h"

namespace shell {

namespace {

bool accepted(std::string_view candidate, std::string_view panel) {
    if (!g_utf8_validate(candidate.data(), static_cast<gssize>(candidate.size()), nullptr)) return false;
    auto url = urlkit::Url::parse(candidate);
    auto panel_url = urlkit::Url::parse(panel);
    if (!url || !panel_url) return false;
    if (url->scheme() != "https" || !url->has_host() || !panel_url->has_host()) return false;
    return url->hostname() == panel_url->hostname();
}

}  // namespace

std::string choose_start_address(std::optional<std::string_view> candidate, std::string_view panel) {
    if (candidate && accepted(*candidate, panel)) return std::string(*candidate);
    return std::string(panel);
}

std::optional<std::string_view> first_argument(std::span<char* const> args) {
    if (args.size() < 2 || args[1] == nullptr) return std::nullopt;
    return std::string_view(args[1]);
}

}  // namespace shell
