// The sign-out stamp file "signed-out-at": decimal Unix milliseconds and "\n",
// rewritten in place by every sign-out everywhere.
#include "shared_signin/signout_stamp.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <optional>
#include <string>

#include "shared_signin/clock.h"
#include "store/store_dir_handle.h"
#include "text/unicode_text.h"

namespace shared_signin {
namespace {

constexpr const char* kStampFileName = "signed-out-at";

std::optional<std::string> read_all(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      text.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0) {
      return text;
    } else if (errno != EINTR) {
      return std::nullopt;
    }
  }
}

std::int64_t read_stamp_in(int dir_fd) {
  UniqueFd fd(::openat(dir_fd, kStampFileName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.valid()) return 0;
  const std::optional<std::string> text = read_all(fd.get());
  return text ? parse_signed_out_at(*text) : 0;
}

// Writes everything, going on after short and interrupted writes.
bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t put = ::write(fd, text.data(), text.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

std::int64_t wrapping_increment(std::int64_t value) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(value) + 1u);
}

}  // namespace

std::int64_t parse_signed_out_at(std::string_view text) {
  if (!text::is_valid_utf8(text)) return 0;
  std::string_view number = text::trim_white_space(text);
  // from_chars takes a minus sign itself but no plus sign, which may only
  // stand directly before the digits.
  if (!number.empty() && number.front() == '+') {
    number.remove_prefix(1);
    if (number.empty() || number.front() < '0' || number.front() > '9') return 0;
  }
  std::int64_t value = 0;
  const char* end = number.data() + number.size();
  const auto [stop, error] = std::from_chars(number.data(), end, value, 10);
  if (error != std::errc() || stop != end) return 0;
  return value;
}

std::int64_t read_signed_out_at(const std::filesystem::path& dir) {
  auto opened = open_store_dir(dir);
  return opened ? read_stamp_in(opened->get()) : 0;
}

void write_signed_out_at(const std::filesystem::path& dir) {
  (void)create_store_dir(dir);  // a failure shows when the file is opened
  auto opened = open_store_dir(dir);
  if (!opened) return;
  const int dir_fd = opened->get();
  const std::int64_t stamp = std::max(now_ms(), wrapping_increment(read_stamp_in(dir_fd)));
  UniqueFd fd(::openat(dir_fd, kStampFileName,
                       O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!fd.valid()) return;
  write_all(fd.get(), std::to_string(stamp) + "\n");
}

}  // namespace shared_signin
