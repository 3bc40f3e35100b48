/*
 * Computes paths from their text alone, with "/" as the separator. join_paths, resolve_paths and
 * app_directory glue their pieces together loosely and leave doubled slashes, "." and ".." to
 * normalize_path. path_dirname and path_basename only trim slashes and keep dot parts as written;
 * path_extname works on what path_basename returns. GLib supplies the user folders for
 * app_directory.
 */
#include "path_ops.h"

#include <glib.h>

#include <vector>

namespace webview::detail {

namespace {

// Stops at one character so that the root survives: "///" becomes "/", "a//" becomes "a", and an
// empty path stays empty.
std::string_view without_trailing_slashes(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    return path;
}

}  // namespace

bool path_is_absolute(std::string_view path) { return !path.empty() && path.front() == '/'; }

std::string normalize_path(std::string_view path) {
    const bool absolute = path_is_absolute(path);
    // Views into the caller's text; the characters are copied only when the result is built below.
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // After the last part the rest is set to empty, which ends the loop.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // A ".." removes the part before it unless that is itself a kept "..". With nothing to
            // remove, a relative path keeps it and an absolute one drops it: a/../../b gives ../b,
            // /a/../../b gives /b.
            if (!parts.empty() && parts.back() != "..") {
                parts.pop_back();
            } else if (!absolute) {
                parts.push_back(part);
            }
            continue;
        }
        parts.push_back(part);
    }
    std::string text = absolute ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += '/';
        text.append(parts[i]);
    }
    return text.empty() ? "." : text;
}

std::string join_paths(std::span<const std::string> parts) {
    std::string joined;
    for (const std::string& part : parts) {
        // Skipping empty parts before the slash is added keeps a relative result relative: ["",
        // "a"] gives "a", not "/a".
        if (part.empty()) continue;
        if (!joined.empty()) joined += '/';
        joined += part;
    }
    return joined.empty() ? "." : normalize_path(joined);
}

std::string resolve_paths(std::span<const std::string> parts, std::string_view cwd) {
    std::string resolved;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (it->empty()) continue;
        // Built from right to left: for ["/x", "/a", "b"] it is "b", then "/a/b", which is
        // absolute and returned, so "/x" is never looked at.
        resolved = resolved.empty() ? *it : *it + "/" + resolved;
        if (path_is_absolute(*it)) return normalize_path(resolved);
    }
    // With no parts, or only empty ones, this is the normalised cwd.
    return normalize_path(std::string(cwd) + "/" + resolved);
}

std::string path_dirname(std::string_view path) {
    path = without_trailing_slashes(path);
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return ".";
    // Trims again because the cut can leave slashes: a//b gives "a/" and then "a". For "/a"
    // nothing is left, which means the root.
    std::string_view folder = without_trailing_slashes(path.substr(0, slash));
    return folder.empty() ? "/" : std::string(folder);
}

std::string path_basename(std::string_view path, std::string_view suffix) {
    path = without_trailing_slashes(path);
    if (path == "/") return "";
    const std::size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Strictly longer, so a name that equals the suffix is not cut to nothing: ".txt" with suffix
    // ".txt" stays ".txt".
    if (!suffix.empty() && name.size() > suffix.size() && name.ends_with(suffix)) {
        name.remove_suffix(suffix.size());
    }
    return std::string(name);
}

std::string path_extname(std::string_view path) {
    const std::string name = path_basename(path);
    const std::size_t dot = name.rfind('.');
    // A dot at 0 marks a hidden file, not an extension: .profile gives "", while a.tar.gz gives
    // ".gz".
    if (dot == std::string::npos || dot == 0) return "";
    return name.substr(dot);
}

std::optional<std::string> app_directory(std::string_view name, std::string_view identifier) {
    const std::string id(identifier);
    // GLib owns the returned text, so it is copied into a string and not freed.
    if (name == "app-config") return normalize_path(std::string(g_get_user_config_dir()) + "/" + id);
    if (name == "app-data" || name == "app-local-data") {
        return normalize_path(std::string(g_get_user_data_dir()) + "/" + id);
    }
    if (name == "app-cache") return normalize_path(std::string(g_get_user_cache_dir()) + "/" + id);
    if (name == "app-log") return normalize_path(std::string(g_get_user_data_dir()) + "/" + id + "/logs");
    return std::nullopt;
}

}  // namespace webview::detail
