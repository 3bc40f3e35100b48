/*
 * Matches a calling page and its window label against the panel address; an address that fails to
 * parse or has no host gives false. Only the page's scheme is tested, so an http page on the right
 * host still fails.
 */
#include "trusted_caller.h"

#include "panel_address.h"
#include "urlkit/url.h"

namespace shell {

bool is_trusted_address(std::string_view window_label, std::string_view page_address,
                        std::string_view panel_address) {
    const auto panel = urlkit::Url::parse(panel_address);
    if (!panel) return false;
    const auto page = urlkit::Url::parse(page_address);
    if (!page) return false;
    return page->scheme() == "https" && page->has_host() && panel->has_host() &&
           page->hostname() == panel->hostname() && window_label == "main";
}

bool is_trusted_caller(const webview::Caller& caller) {
    return is_trusted_address(caller.window_label, caller.origin, PANEL_ADDRESS);
}

}  // namespace shell
