/*
 * Looks a command up by its exact name, then tests that command's grants one by one, origin first
 * and labels second. Nothing here keeps state: results are pointers or indexes into the caller's
 * table and hold only while that table is unchanged. The allow side uses the whole test, while the
 * deny side applies the origin rule alone.
 */
#include "grant_matching.h"

#include <algorithm>

namespace webview::acl {

namespace {

bool any_glob_matches(const std::vector<urlkit::LabelGlob>& globs, std::string_view label) {
    return std::any_of(globs.begin(), globs.end(),
                       [label](const urlkit::LabelGlob& glob) { return label_glob_matches(glob, label); });
}

bool grant_matches(const AccessGrant& grant, const PageOrigin& origin, std::string_view webview_label,
                   std::string_view window_label) {
    if (!origin_rule_matches(grant.origin, origin)) return false;
    // An empty glob list matches no label, so a grant with both lists empty covers nobody here.
    return any_glob_matches(grant.webview_globs, webview_label) || any_glob_matches(grant.window_globs, window_label);
}

}  // namespace

const std::vector<AccessGrant>* find_command_grants(const GrantTable& table, std::string_view command) {
    auto it = table.find(std::string(command));
    return it == table.end() ? nullptr : &it->second;
}

std::size_t next_matching_grant(const std::vector<AccessGrant>& grants, std::size_t from, const PageOrigin& origin,
                                std::string_view webview_label, std::string_view window_label) {
    // With grants 0 and 2 of three matching, `from` 0 gives 0, 1 gives 2, and 3 skips the loop and
    // gives 3, which ends the caller's scan.
    for (std::size_t i = from; i < grants.size(); ++i) {
        if (grant_matches(grants[i], origin, webview_label, window_label)) return i;
    }
    return grants.size();
}

bool origin_rule_matches(const OriginRule& rule, const PageOrigin& origin) {
    if (rule.kind == OriginRule::Kind::Local) return origin.kind == PageOrigin::Kind::Local;
    return origin.kind == PageOrigin::Kind::Remote && origin.url && rule.pattern &&
           origin_pattern_matches(*rule.pattern, *origin.url);
}

bool origin_pattern_matches(const urlkit::UrlPattern& pattern, const urlkit::Url& address) {
    return pattern.test(address);
}

bool label_glob_matches(const urlkit::LabelGlob& glob, std::string_view label) { return glob.matches(label); }

}  // namespace webview::acl
