// Builds the resolved access table from the catalogs and the capability.
#include "manifest/access_table.h"

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "fatal.h"
#include "manifest/permission_resolver.h"
#include "movek/build_config.h"
#include "urlkit/origin_pattern.h"

namespace shell::manifest {
namespace {

using webview::acl::AccessGrant;
using webview::acl::CommandAuthority;
using webview::acl::GrantTable;
using webview::acl::OriginRule;

[[noreturn]] void invalid_pattern(std::string_view kind, std::string_view text, std::string_view reason) {
    std::string message = "invalid built-in access pattern: ";
    message.append(kind).append(" \"").append(text).append("\"");
    if (!reason.empty()) message.append(": ").append(reason);
    fail_build(message);
}

std::vector<urlkit::LabelGlob> compile_globs(const std::vector<std::string>& sources) {
    std::vector<urlkit::LabelGlob> globs;
    for (const auto& source : sources) {
        auto glob = parse_label_glob(source);
        if (!glob) invalid_pattern("window glob", source, "");
        globs.push_back(std::move(*glob));
    }
    return globs;
}

AccessGrant make_grant(OriginRule origin, const Capability& capability) {
    AccessGrant grant;
    grant.origin = std::move(origin);
    grant.window_globs = compile_globs(capability.window_globs);
    return grant;
}

// Every command gets its own copy of the capability's grants, with globs of
// its own; the compiled origin patterns are shared by the copies (compiling
// each of them once per command cost more start-up time than the rest of the
// manifest together).
void grant_all(GrantTable& table, const std::set<std::string>& commands, const Capability& capability) {
    if (commands.empty()) return;
    const std::vector<AccessGrant> grants = compile_grants(capability);
    for (const auto& command : commands) insert_command_grants(table, command, grants);
}

}  // namespace

Capability panel_pages_capability(const CatalogMap& catalogs) {
    using namespace movek::config;
    Capability capability;
    capability.identifier = "panel-pages";
    capability.remote_origins = {
        "https://" + std::string(kPlatformHost),
        "https://" + std::string(kSiblingHost),
        "https://*." + std::string(kRegisteredDomain),
    };
    capability.window_globs = {"main", "movek-battle-*", "private-*"};
    capability.permissions = {std::string(kUmbrellaCatalogKey) + ":" + std::string(kDefaultSetName)};
    if (const auto own = catalogs.find(std::string(kOwnCatalogKey)); own != catalogs.end()) {
        for (const auto& [identifier, def] : own->second.permissions)
            if (identifier.starts_with("allow-")) capability.permissions.push_back(identifier);
    }
    return capability;
}

std::optional<urlkit::LabelGlob> parse_label_glob(std::string_view text) { return urlkit::LabelGlob::parse(text); }

std::optional<OriginRule> parse_origin_pattern(std::string_view text, std::string* error) {
    auto pattern = urlkit::compile_origin_pattern(text, error);
    if (!pattern) return std::nullopt;
    OriginRule rule;
    rule.kind = OriginRule::Kind::Remote;
    rule.source = std::string(text);
    rule.pattern = std::make_shared<const urlkit::UrlPattern>(std::move(*pattern));
    return rule;
}

std::optional<std::vector<AccessGrant>> insert_command_grants(GrantTable& table, std::string command,
                                                             std::vector<AccessGrant> grants) {
    auto [it, inserted] = table.try_emplace(std::move(command), std::move(grants));
    if (inserted) return std::nullopt;
    return std::exchange(it->second, std::move(grants));
}

std::vector<AccessGrant> compile_grants(const Capability& capability) {
    std::vector<AccessGrant> grants;
    if (capability.local_pages) grants.push_back(make_grant(OriginRule::local(), capability));
    for (const auto& source : capability.remote_origins) {
        std::string error;
        auto rule = parse_origin_pattern(source, &error);
        if (!rule) invalid_pattern("origin pattern", source, error);
        grants.push_back(make_grant(std::move(*rule), capability));
    }
    return grants;
}

CommandAuthority build_command_authority(CatalogMap catalogs, const Capability& capability) {
    const ResolvedCommands commands = resolve_permissions(catalogs, capability.permissions);
    CommandAuthority authority;
    grant_all(authority.allow_table, commands.allowed, capability);
    grant_all(authority.deny_table, commands.denied, capability);
    authority.catalogs = std::move(catalogs);
    authority.has_own_manifest = true;
    return authority;
}

}  // namespace shell::manifest
