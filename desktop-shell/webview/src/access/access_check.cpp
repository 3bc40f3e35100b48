// The access check of every page command.
//
// PLACEHOLDER: until the resolved access table is checked here, every
// command is refused.
#include "webview/access_check.h"

namespace webview::acl {

AccessDecision check_access(const CommandAuthority&, const AccessRequest& request, std::string_view) {
    return AccessDecision::refuse("Command " + std::string(request.command) + " not allowed by ACL");
}

}  // namespace webview::acl
