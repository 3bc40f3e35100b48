// The look-ups of the access check: a command's grants, and which of them
// cover a page origin, a webview and a window.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "webview/acl.h"

namespace webview::acl {

// The command's grant list in `table`, or nullptr when it has none.
const std::vector<AccessGrant>* find_command_grants(const GrantTable& table, std::string_view command);

// The index of the first grant at or after `from` whose origin rule covers
// `origin` and whose webview globs cover `webview_label` or, failing that,
// whose window globs cover `window_label`; grants.size() when none does.
std::size_t next_matching_grant(const std::vector<AccessGrant>& grants, std::size_t from, const PageOrigin& origin,
                                std::string_view webview_label, std::string_view window_label);

// `Local` covers only a local page; `Remote` only a remote page whose
// address its pattern accepts.
bool origin_rule_matches(const OriginRule& rule, const PageOrigin& origin);

bool origin_pattern_matches(const urlkit::UrlPattern& pattern, const urlkit::Url& address);

bool label_glob_matches(const urlkit::LabelGlob& glob, std::string_view label);

}  // namespace webview::acl
