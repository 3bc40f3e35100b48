// The state behind an HttpClient: its libcurl handles, its settings and the
// one transfer in flight, driven through libcurl's multi interface so that
// the reply head and the reply body each get a deadline of their own.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/curl_handles.h"
#include "shared_signin/http_client.h"

namespace shared_signin::detail {

using Clock = std::chrono::steady_clock;

struct ClientConfig {
  std::optional<std::chrono::milliseconds> connect_timeout;
  std::optional<std::string> user_agent;
  std::chrono::milliseconds request_timeout;
  TestClientSettings test;
};

struct Transfer {
  std::string request_body;
  SlistHandle headers;
  bool head_complete = false;
  long status = 0;
  bool finished = false;
  CURLcode result = CURLE_OK;
  std::string reply_body;
};

struct ClientCore {
  ClientConfig config;
  EasyHandle easy;
  MultiHandle multi;
  SlistHandle connect_to;
  std::unique_ptr<Transfer> transfer;  // attached to `multi` while set
  std::uint64_t generation = 0;        // counts the transfers started

  // nullptr when libcurl cannot be set up with `config`.
  static std::unique_ptr<ClientCore> build(ClientConfig config);

  // Configures and starts a POST; false when the request cannot be built.
  bool start(std::string_view url, std::string body, std::optional<std::string_view> bearer);

  // Drives the transfer until `done` holds (true) or `deadline` passes (false).
  bool pump_until(Clock::time_point deadline, const std::function<bool()>& done);

  // Detaches and forgets the transfer in flight, if any.
  void end_transfer();

  ~ClientCore();

 private:
  bool apply_settings();
  void collect_finished();
};

}  // namespace shared_signin::detail
