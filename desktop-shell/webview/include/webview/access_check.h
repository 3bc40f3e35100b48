// The access check that every page command passes after its invoke key, and
// the classification of the page origin it is checked against.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "webview/acl.h"

namespace webview::acl {

struct AccessRequest {
    std::string_view command;       // the full name as sent
    const PageOrigin& origin;
    std::string_view window_label;  // the calling window
    std::string_view webview_label; // its webview
};

struct AccessDecision {
    bool allowed = false;
    std::vector<AccessGrant> grants;  // allowed: the matching grants, in order
    std::string refusal;              // refused: the text the page gets

    static AccessDecision allow(std::vector<AccessGrant> grants) { return {true, std::move(grants), {}}; }
    static AccessDecision refuse(std::string text) { return {false, {}, std::move(text)}; }
};

// Decides one command. Runs on the main thread with the authority locked.
// `channel_fetch_command` is the layer's own channel-fetch command name.
AccessDecision check_access(const CommandAuthority& authority, const AccessRequest& request,
                            std::string_view channel_fetch_command);

// What the layer counts as its own pages when classifying an origin.
struct LocalOrigins {
    std::string local_scheme;                 // "app"
    std::string local_host;                   // "localhost"
    std::vector<std::string> custom_schemes;  // every scheme registered with the layer
};

// `Local` for the layer's own local pages and any registered custom scheme;
// otherwise `Remote` with the parsed address (no URL when it does not parse,
// such as the opaque origin "null").
PageOrigin classify_page_origin(std::string_view address, const LocalOrigins& local);

}  // namespace webview::acl
