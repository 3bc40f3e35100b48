// Where the device lock and the sign-out stamp live.
#pragma once

#include <filesystem>
#include <string_view>

namespace shared_signin {

inline constexpr std::string_view STORE_DIR_PREFIX = "movek-signin-";

// $MOVEK_SIGNIN_DIR when set and not empty; otherwise
// <$XDG_RUNTIME_DIR, else $TMPDIR, else /tmp>/movek-signin-<hash of $HOME>.
// Creates nothing.
std::filesystem::path signin_store_dir();

}  // namespace shared_signin
