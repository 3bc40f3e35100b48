#include "shared_signin/session_address.h"

#include "url/unicode_space.h"

namespace shared_signin {
namespace {

bool is_unreserved(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
         (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
         byte == '~';
}

}  // namespace

std::string percent_encode_component(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (is_unreserved(byte)) {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0x0F];
    }
  }
  return encoded;
}

std::string session_url(std::string_view ticket, std::string_view next_path) {
  std::string url(PLATFORM_ORIGIN);
  url += "/api/sso/session?ticket=";
  url += percent_encode_component(ticket);
  url += "&next=";
  url += percent_encode_component(next_path);
  return url;
}

std::string safe_next_path(std::string_view address) {
  std::string_view text = detail::trim_unicode_space(address);
  if (auto scheme_end = text.find("://"); scheme_end != std::string_view::npos) {
    text.remove_prefix(scheme_end + 3);
  }
  const auto start = text.find_first_of("/?#");
  if (start == std::string_view::npos) return "/";
  std::string path = text[start] == '/' ? std::string() : std::string("/");
  path += text.substr(start);
  // A leading "//" would name another host; keep a single "/".
  const auto extra_slashes = path.find_first_not_of('/');
  const auto slashes = extra_slashes == std::string::npos ? path.size() : extra_slashes;
  if (slashes > 1) path.erase(0, slashes - 1);
  return path;
}

}  // namespace shared_signin
