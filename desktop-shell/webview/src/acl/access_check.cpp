// The access check of every page command that came with the right invoke
// key: the deny table, then the allow table, by page origin, webview label
// and window label.
#include "webview/access_check.h"

#include <algorithm>

#include "grant_matching.h"

namespace webview::acl {

namespace {

constexpr std::string_view kBuiltinPrefix = "plugin:";

bool denied(const CommandAuthority& authority, std::string_view command, const PageOrigin& origin) {
    const std::vector<AccessGrant>* grants = find_command_grants(authority.deny_table, command);
    return grants && std::any_of(grants->begin(), grants->end(), [&origin](const AccessGrant& grant) {
               return origin_rule_matches(grant.origin, origin);
           });
}

// The allow table's grants of the command that cover the caller, in order.
std::vector<AccessGrant> allowed_grants(const CommandAuthority& authority, const AccessRequest& request) {
    std::vector<AccessGrant> matching;
    const std::vector<AccessGrant>* grants = find_command_grants(authority.allow_table, request.command);
    if (!grants) return matching;
    for (std::size_t i = next_matching_grant(*grants, 0, request.origin, request.webview_label, request.window_label);
         i < grants->size();
         i = next_matching_grant(*grants, i + 1, request.origin, request.webview_label, request.window_label)) {
        matching.push_back((*grants)[i]);
    }
    return matching;
}

}  // namespace

AccessDecision check_access(const CommandAuthority& authority, const AccessRequest& request,
                            std::string_view channel_fetch_command) {
    std::vector<AccessGrant> grants;
    if (!denied(authority, request.command, request.origin)) grants = allowed_grants(authority, request);

    const bool builtin = request.command.starts_with(kBuiltinPrefix);
    const bool table_skipped =
        !builtin && request.origin.kind == PageOrigin::Kind::Local && !authority.has_own_manifest;
    if (!grants.empty() || table_skipped || request.command == channel_fetch_command) {
        return AccessDecision::allow(std::move(grants));
    }
    return AccessDecision::refuse("Command " + std::string(request.command) + " not allowed by ACL");
}

}  // namespace webview::acl
