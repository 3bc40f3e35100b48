// The resolved access table: which command the windows and page origins of
// the application's one capability may call, and the command authority that
// carries it together with the catalogs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "manifest/permission_catalogs.h"
#include "webview/acl.h"

namespace shell::manifest {

// What one set of windows and page origins is granted.
struct Capability {
    std::string identifier;
    bool local_pages = true;                  // the application's own pages
    std::vector<std::string> remote_origins;  // URL pattern texts
    std::vector<std::string> window_globs;    // window label globs
    std::vector<std::string> permissions;     // permission references
};

// "panel-pages": the windows "main", "movek-battle-*" and "private-*" on the
// local pages, the platform host, the sibling product host and any https
// subdomain of the registered domain, granted the built-in default sets and
// every allow- permission of the own catalog.
Capability panel_pages_capability(const CatalogMap& catalogs);

// Compiles a window or webview label glob; nullopt for an invalid one.
std::optional<urlkit::LabelGlob> parse_label_glob(std::string_view text);

// Compiles a remote origin rule; nullopt (with `error` set) for an invalid pattern.
std::optional<webview::acl::OriginRule> parse_origin_pattern(std::string_view text, std::string* error = nullptr);

// Files the grants under the command name and returns what was filed there before.
std::optional<std::vector<webview::acl::AccessGrant>> insert_command_grants(
    webview::acl::GrantTable& table, std::string command, std::vector<webview::acl::AccessGrant> grants);

// The grants of one capability, every glob and pattern compiled anew. Aborts
// the process ("invalid built-in access pattern") when one does not compile.
std::vector<webview::acl::AccessGrant> compile_grants(const Capability& capability);

// The catalogs with the table that `capability` resolves to, flagged as an
// application with its own catalog.
webview::acl::CommandAuthority build_command_authority(CatalogMap catalogs, const Capability& capability);

}  // namespace shell::manifest
