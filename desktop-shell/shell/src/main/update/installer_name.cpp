#include "installer_name.h"

#include <array>
#include <utility>

namespace shell {

namespace {

constexpr std::array<std::pair<std::string_view, InstallerKind>, 4> kEndings{{
    {".exe", InstallerKind::Exe},
    {".msi", InstallerKind::Msi},
    {".appimage", InstallerKind::AppImage},
    {".deb", InstallerKind::Deb},
}};

bool kept_in_name(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::optional<InstallerKind> installer_kind(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) c = ascii_lower(c);
    for (const auto& [ending, kind] : kEndings) {
        if (lower.ends_with(ending)) return kind;
    }
    return std::nullopt;
}

webview::Result<std::string> clean_installer_name(std::string_view filename) {
    const std::size_t slash = filename.find_last_of("/\\");
    if (slash != std::string_view::npos) filename.remove_prefix(slash + 1);
    std::string name;
    for (char c : filename) {
        if (kept_in_name(c)) name.push_back(c);
    }
    const std::size_t first = name.find_first_not_of('.');
    if (first == std::string::npos) return webview::Error{"bad installer name"};
    name = name.substr(first, name.find_last_not_of('.') - first + 1);
    if (name.size() > kLongestInstallerName) return webview::Error{"bad installer name"};
    if (!installer_kind(name)) return webview::Error{"unsupported installer kind"};
    return name;
}

}  // namespace shell
