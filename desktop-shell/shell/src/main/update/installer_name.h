// The installer's file name as the page gives it, made safe for the download
// folder: the part after the last "/" or "\", only its ASCII letters, digits,
// ".", "_" and "-", without leading and trailing dots, 1 to 128 bytes, and
// ending (in any letter case) in one of the installer kinds. The name keeps
// its own case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "webview/result.h"

namespace shell {

enum class InstallerKind { Exe, Msi, AppImage, Deb };

inline constexpr std::size_t kLongestInstallerName = 128;

// The kind of a cleaned name, by its lower-cased ending; nullopt for none.
std::optional<InstallerKind> installer_kind(std::string_view name);

// The cleaned name, or "bad installer name" / "unsupported installer kind".
webview::Result<std::string> clean_installer_name(std::string_view filename);

}  // namespace shell
