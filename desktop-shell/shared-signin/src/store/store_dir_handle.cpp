#include "store/store_dir_handle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace shared_signin {
namespace {

// "/a/b/" would follow a link named b despite O_NOFOLLOW.
std::string without_trailing_slashes(const std::filesystem::path& dir) {
  std::string text = dir.native();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace

std::string error_text(int error_number) {
  return std::error_code(error_number, std::generic_category()).message();
}

Expected<void, std::string> create_store_dir(const std::filesystem::path& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) return Unexpected{error.message()};
  return {};
}

Expected<UniqueFd, std::string> open_store_dir(const std::filesystem::path& dir) {
  const std::string name = without_trailing_slashes(dir);
  UniqueFd fd(::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.valid()) {
    const int error = errno;
    struct stat link {};
    if (::lstat(name.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      return Unexpected{std::string("the store directory is a symbolic link")};
    }
    return Unexpected{error_text(error)};
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return Unexpected{error_text(errno)};
  if (!S_ISDIR(st.st_mode)) return Unexpected{std::string("the store directory is not a directory")};
  if (st.st_uid != ::geteuid()) {
    return Unexpected{std::string("the store directory belongs to another user")};
  }
  return fd;
}

}  // namespace shared_signin
