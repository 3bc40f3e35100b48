// The layer's GUI tests link this check in place of the real one: every
// command is allowed, and each decision is recorded for the tests to read.
#include "allow_all_access.h"

#include <mutex>

#include "webview/access_check.h"

namespace {
std::mutex log_mutex;
std::vector<test_access::Checked> log_entries;
}  // namespace

namespace test_access {

std::vector<Checked> checked() {
    std::lock_guard lock(log_mutex);
    return log_entries;
}

}  // namespace test_access

namespace webview::acl {

AccessDecision check_access(const CommandAuthority&, const AccessRequest& request, std::string_view) {
    std::lock_guard lock(log_mutex);
    log_entries.push_back({std::string(request.command), request.origin.kind == PageOrigin::Kind::Local,
                           request.origin.url ? request.origin.url->href() : std::string(),
                           std::string(request.window_label)});
    return AccessDecision::allow({});
}

}  // namespace webview::acl
