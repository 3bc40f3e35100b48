// Lexical operations on POSIX paths, as the built-in path commands answer
// them. Nothing here touches the file system.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace webview::detail {

// "." and empty parts dropped, ".." taken back where it can be ("/.." is "/");
// no trailing slash; "." for an empty relative result.
std::string normalize_path(std::string_view path);
// The non-empty parts joined with "/", normalised; "." when none.
std::string join_paths(std::span<const std::string> parts);
// From the right, parts are taken until one is absolute; `cwd` goes in
// front when none is. Normalised.
std::string resolve_paths(std::span<const std::string> parts, std::string_view cwd);
// The folder part ("." for a bare name, "/" for the root).
std::string path_dirname(std::string_view path);
// The last part without trailing slashes; `suffix` is cut off when the part
// ends with it and is longer than it.
std::string path_basename(std::string_view path, std::string_view suffix = {});
// From the last "." of the last part ("" when it has none, or only a leading one).
std::string path_extname(std::string_view path);
bool path_is_absolute(std::string_view path);

// The application's own folders, named by its identifier:
//   app-config      <user config dir>/<identifier>
//   app-data        <user data dir>/<identifier>
//   app-local-data  <user data dir>/<identifier>   (one data folder on Linux)
//   app-cache       <user cache dir>/<identifier>
//   app-log         <user data dir>/<identifier>/logs
// nullopt for another name. The user folders follow the XDG variables.
std::optional<std::string> app_directory(std::string_view name, std::string_view identifier);
inline constexpr std::string_view kAppDirectoryNames = "app-config, app-data, app-local-data, app-cache, app-log";

}  // namespace webview::detail
