// The store directory's name: every app of the makers computes the same one
// for the same user, so they meet at one lock and one stamp.
#include "shared_signin/store_dir.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "text/unicode_text.h"

namespace shared_signin {
namespace {

bool is_set_and_not_empty(const char* value) { return value != nullptr && *value != '\0'; }

// The low 32 bits of the 64-bit FNV-1a hash of $HOME (nothing hashed when
// HOME is unset or not UTF-8).
std::uint32_t home_hash() {
  std::uint32_t h = 0x84222325u;
  const char* home = std::getenv("HOME");
  if (home == nullptr || !text::is_valid_utf8(home)) return h;
  for (const char* p = home; *p != '\0'; ++p) {
    h = (h ^ static_cast<unsigned char>(*p)) * 0x1B3u;
  }
  return h;
}

std::filesystem::path base_dir() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); is_set_and_not_empty(runtime)) {
    return runtime;
  }
  if (const char* tmp = std::getenv("TMPDIR"); tmp != nullptr) return tmp;
  return "/tmp";
}

}  // namespace

std::filesystem::path signin_store_dir() {
  if (const char* chosen = std::getenv("MOVEK_SIGNIN_DIR"); is_set_and_not_empty(chosen)) {
    return chosen;
  }
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(home_hash()));
  return base_dir() / (std::string(STORE_DIR_PREFIX) + hex);
}

}  // namespace shared_signin
