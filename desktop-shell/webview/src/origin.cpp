/*
 * Sorts a page address into local or remote for the access check. An address that does not parse
 * counts as remote, without a URL to match.
 */
#include <algorithm>

#include "urlkit/url.h"
#include "webview/access_check.h"

namespace webview::acl {

PageOrigin classify_page_origin(std::string_view address, const LocalOrigins& local) {
    std::optional<urlkit::Url> url = urlkit::Url::parse(address);
    if (!url) return {PageOrigin::Kind::Remote, std::nullopt};
    // A reference into `url`, so `url` may be moved away only after the last comparison.
    const std::string& scheme = url->scheme();
    // The local-page address itself, or anything with its scheme, host and port.
    if (scheme == local.local_scheme && url->hostname() == local.local_host) return {PageOrigin::Kind::Local, {}};
    if (std::find(local.custom_schemes.begin(), local.custom_schemes.end(), scheme) != local.custom_schemes.end()) {
        return {PageOrigin::Kind::Local, {}};
    }
    return {PageOrigin::Kind::Remote, std::move(url)};
}

}  // namespace webview::acl
