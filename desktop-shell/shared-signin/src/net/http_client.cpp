#include "shared_signin/http_client.h"

#include <cstdio>
#include <cstdlib>

#include "net/client_core.h"

namespace shared_signin {
namespace {

// The library's own defaults when the sign-in settings cannot be applied.
constexpr std::chrono::milliseconds kDefaultRequestTimeout{30000};

detail::ClientConfig signin_config() {
  return {CONNECT_TIMEOUT, std::string(SIGNIN_USER_AGENT), REQUEST_TIMEOUT, {}};
}

detail::ClientConfig default_config() {
  return {std::nullopt, std::nullopt, kDefaultRequestTimeout, {}};
}

[[noreturn]] void stop_without_client() {
  std::fputs("cannot build the HTTP client\n", stderr);
  std::abort();
}

}  // namespace

HttpReply::HttpReply(HttpReply&& other) noexcept
    : core_(other.core_), generation_(other.generation_), status_(other.status_) {
  other.core_ = nullptr;
}

HttpReply::~HttpReply() {
  if (owns_transfer()) core_->end_transfer();
}

bool HttpReply::owns_transfer() const {
  return core_ != nullptr && core_->transfer && core_->generation == generation_;
}

std::optional<std::string> HttpReply::read_body() {
  if (!owns_transfer()) return std::nullopt;
  detail::ClientCore& core = *core_;
  const auto deadline = detail::Clock::now() + core.config.request_timeout;
  const bool ended = core.pump_until(deadline, [&] { return core.transfer->finished; });
  std::optional<std::string> body;
  if (ended && core.transfer->result == CURLE_OK) body = std::move(core.transfer->reply_body);
  core.end_transfer();
  return body;
}

HttpClient::HttpClient(std::unique_ptr<detail::ClientCore> core) : core_(std::move(core)) {}
HttpClient::HttpClient(HttpClient&&) noexcept = default;
HttpClient& HttpClient::operator=(HttpClient&&) noexcept = default;
HttpClient::~HttpClient() = default;

std::chrono::milliseconds HttpClient::request_timeout() const {
  return core_->config.request_timeout;
}

std::optional<HttpReply> HttpClient::post_json(std::string_view url, std::string json_body,
                                               std::optional<std::string_view> bearer_token) {
  detail::ClientCore& core = *core_;
  if (!core.start(url, std::move(json_body), bearer_token)) return std::nullopt;
  const auto deadline = detail::Clock::now() + core.config.request_timeout;
  const bool in_time = core.pump_until(
      deadline, [&] { return core.transfer->head_complete || core.transfer->finished; });
  if (!in_time || !core.transfer->head_complete) {
    core.end_transfer();
    return std::nullopt;
  }
  return HttpReply(core_.get(), core.generation, core.transfer->status);
}

HttpClient HttpClient::for_tests(TestClientSettings settings) {
  detail::ClientConfig config = signin_config();
  config.test = std::move(settings);
  auto core = detail::ClientCore::build(std::move(config));
  if (!core) stop_without_client();
  return HttpClient(std::move(core));
}

HttpClient signin_http_client() {
  if (auto core = detail::ClientCore::build(signin_config())) return HttpClient(std::move(core));
  if (auto core = detail::ClientCore::build(default_config())) return HttpClient(std::move(core));
  stop_without_client();
}

}  // namespace shared_signin
