// The blocking HTTPS client of the sign-in library: POST of a JSON body,
// verified TLS, fixed time limits, one request at a time.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shared_signin {

inline constexpr std::chrono::milliseconds CONNECT_TIMEOUT{4000};
// Limit of a whole request up to the reply head, and once more of reading a
// reply body.
inline constexpr std::chrono::milliseconds REQUEST_TIMEOUT{8000};
inline constexpr std::string_view SIGNIN_USER_AGENT = "MovekDesktop-Signin/0.1.0";

namespace detail {
struct ClientCore;
}

// A reply whose head has arrived. Its body is read on demand; a reply dropped
// unread ends its transfer, and so does the client's next request. It must
// not outlive the client that made it.
class HttpReply {
 public:
  HttpReply(HttpReply&& other) noexcept;
  HttpReply& operator=(HttpReply&&) = delete;
  HttpReply(const HttpReply&) = delete;
  ~HttpReply();

  long status() const { return status_; }

  // The whole body, or nullopt when the read fails or does not end within
  // the client's request limit, counted from this call.
  std::optional<std::string> read_body();

 private:
  friend class HttpClient;
  HttpReply(detail::ClientCore* core, std::uint64_t generation, long status)
      : core_(core), generation_(generation), status_(status) {}
  // False once the client has ended this reply's transfer or started another.
  bool owns_transfer() const;

  detail::ClientCore* core_;
  std::uint64_t generation_;
  long status_;
};

// Settings that only tests give, to reach a local service under the
// platform's name. The shipped client never uses them.
struct TestClientSettings {
  // curl's "HOST:PORT:CONNECT-TO-HOST:CONNECT-TO-PORT" entries.
  std::vector<std::string> connect_to;
  // PEM bundle of the certificate authorities to trust instead of the
  // system's store.
  std::string ca_bundle;
};

class HttpClient {
 public:
  HttpClient(HttpClient&&) noexcept;
  HttpClient& operator=(HttpClient&&) noexcept;
  ~HttpClient();

  // POSTs `json_body` as "application/json" to `url`, with
  // "Authorization: Bearer <token>" when a bearer token is given, and waits
  // for the reply head. nullopt when the request cannot be built or sent,
  // fails in transport (connection, TLS) or runs past a time limit.
  // The token is never logged or shown.
  std::optional<HttpReply> post_json(std::string_view url, std::string json_body,
                                     std::optional<std::string_view> bearer_token = std::nullopt);

  // The limit of a whole request, which also bounds reading a reply body.
  std::chrono::milliseconds request_timeout() const;

  // A client with the sign-in settings plus the given test settings.
  static HttpClient for_tests(TestClientSettings settings);

 private:
  friend HttpClient signin_http_client();
  explicit HttpClient(std::unique_ptr<detail::ClientCore> core);

  std::unique_ptr<detail::ClientCore> core_;
};

// The client of the account service: CONNECT_TIMEOUT, REQUEST_TIMEOUT and
// SIGNIN_USER_AGENT, certificates checked against libcurl's default trust
// (the system's bundle file and its hashed folder, as the webview trusts).
// Falls back to a client with plain defaults when those settings cannot be
// applied, and stops the process with "cannot build the HTTP client" when not
// even that can be built.
HttpClient signin_http_client();

}  // namespace shared_signin
