// Opens the store directory for the lock and the stamp. The directory may sit
// in a temporary folder that other users can write to, so it is used only
// when it is a real directory (not a symbolic link) owned by this user, and
// the files in it are reached relative to the open directory.
#pragma once

#include <filesystem>
#include <string>

#include "shared_signin/expected.h"
#include "store/unique_fd.h"

namespace shared_signin {

// Creates the directory and any missing parents with mode 0777 less the umask.
Expected<void, std::string> create_store_dir(const std::filesystem::path& dir);

// The open directory, or why it may not be used.
Expected<UniqueFd, std::string> open_store_dir(const std::filesystem::path& dir);

// The system's text for an errno value.
std::string error_text(int error_number);

}  // namespace shared_signin
