/*
 * Picks a content type from the extension of a path's last segment, ignoring case, and falls back
 * to application/octet-stream.
 */
#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

#include "webview/uri_scheme.h"

namespace webview {

std::string mime_type_for_path(std::string_view path) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 22> kTypes{{
        {"html", "text/html; charset=utf-8"},       {"htm", "text/html; charset=utf-8"},
        {"js", "text/javascript; charset=utf-8"},  {"mjs", "text/javascript; charset=utf-8"},
        {"css", "text/css; charset=utf-8"},        {"json", "application/json"},
        {"map", "application/json"},               {"txt", "text/plain; charset=utf-8"},
        {"xml", "application/xml"},                {"svg", "image/svg+xml"},
        {"png", "image/png"},           {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},         {"gif", "image/gif"},
        {"webp", "image/webp"},         {"ico", "image/x-icon"},
        {"wasm", "application/wasm"},   {"woff", "font/woff"},
        {"woff2", "font/woff2"},        {"ttf", "font/ttf"},
        {"otf", "font/otf"},            {"pdf", "application/pdf"},
    }};
    // The directory part is cut off first so that a dot in it does not count: "v1.2/readme" gives
    // the name "readme", which has no extension.
    const std::size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos) return "application/octet-stream";
    // Only the text after the last dot counts: "app.min.JS" gives "JS", then "js". A name that
    // ends in a dot gives an empty extension, which matches no entry.
    std::string extension(name.substr(dot + 1));
    // std::tolower is undefined for negative values, so the characters pass through as unsigned
    // char.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [ext, type] : kTypes) {
        if (ext == extension) return std::string(type);
    }
    return "application/octet-stream";
}

}  // namespace webview
