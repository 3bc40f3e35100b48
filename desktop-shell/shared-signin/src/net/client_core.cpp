#include "net/client_core.h"

#include <algorithm>

namespace shared_signin::detail {
namespace {

// Longest single wait inside the transfer loop.
constexpr std::chrono::milliseconds kMaxPollWait{1000};

size_t on_body_data(char* data, size_t size, size_t count, void* user) {
  auto* core = static_cast<ClientCore*>(user);
  core->transfer->reply_body.append(data, size * count);
  return size * count;
}

// The blank line that closes a header block marks the reply head complete,
// unless it closed an interim (1xx) reply that another head follows.
size_t on_header_line(char* data, size_t size, size_t count, void* user) {
  const std::string_view line(data, size * count);
  if (line == "\r\n" || line == "\n") {
    auto* core = static_cast<ClientCore*>(user);
    long code = 0;
    curl_easy_getinfo(core->easy.get(), CURLINFO_RESPONSE_CODE, &code);
    if (code >= 200 || code == 101) {
      core->transfer->head_complete = true;
      core->transfer->status = code;
    }
  }
  return size * count;
}

// A header value may hold visible ASCII, spaces, tabs and other non-control
// bytes; anything else (a line break, say) could split the request.
bool is_valid_header_value(std::string_view value) {
  return std::none_of(value.begin(), value.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && byte != '\t') || byte == 0x7F;
  });
}

}  // namespace

std::unique_ptr<ClientCore> ClientCore::build(ClientConfig config) {
  ensure_curl_initialised();
  auto core = std::make_unique<ClientCore>();
  core->config = std::move(config);
  core->easy.reset(curl_easy_init());
  core->multi.reset(curl_multi_init());
  if (!core->easy || !core->multi) return nullptr;
  for (const std::string& entry : core->config.test.connect_to) {
    if (!slist_append(core->connect_to, entry.c_str())) return nullptr;
  }
  if (!core->apply_settings()) return nullptr;
  return core;
}

ClientCore::~ClientCore() { end_transfer(); }

bool ClientCore::apply_settings() {
  CURL* handle = easy.get();
  bool ok = curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
            curl_easy_setopt(handle, CURLOPT_VERBOSE, 0L) == CURLE_OK &&
            curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, on_body_data) == CURLE_OK &&
            curl_easy_setopt(handle, CURLOPT_WRITEDATA, this) == CURLE_OK &&
            curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, on_header_line) == CURLE_OK &&
            curl_easy_setopt(handle, CURLOPT_HEADERDATA, this) == CURLE_OK;
  if (ok && config.connect_timeout) {
    ok = curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS,
                          static_cast<long>(config.connect_timeout->count())) == CURLE_OK;
  }
  if (ok && config.user_agent) {
    ok = curl_easy_setopt(handle, CURLOPT_USERAGENT, config.user_agent->c_str()) == CURLE_OK;
  }
  if (ok && connect_to) {
    ok = curl_easy_setopt(handle, CURLOPT_CONNECT_TO, connect_to.get()) == CURLE_OK;
  }
  // The certificate authorities are libcurl's own defaults: the system's
  // bundle file and its folder of hashed certificates, the same authorities
  // that the window's webview trusts. Only tests name a bundle of their own.
  if (ok && !config.test.ca_bundle.empty()) {
    ok = curl_easy_setopt(handle, CURLOPT_CAINFO, config.test.ca_bundle.c_str()) == CURLE_OK;
  }
  return ok;
}

bool ClientCore::start(std::string_view url, std::string body,
                       std::optional<std::string_view> bearer) {
  end_transfer();
  ++generation;
  if (bearer && !is_valid_header_value(*bearer)) return false;

  auto next = std::make_unique<Transfer>();
  next->request_body = std::move(body);
  std::string authorization;
  if (bearer) authorization = "Authorization: Bearer " + std::string(*bearer);
  // "Expect:" keeps libcurl from holding larger bodies back for a
  // "100 Continue" that the service never needs to send.
  if (!slist_append(next->headers, "Content-Type: application/json") ||
      !slist_append(next->headers, "Expect:") ||
      (bearer && !slist_append(next->headers, authorization.c_str()))) {
    return false;
  }

  CURL* handle = easy.get();
  curl_easy_reset(handle);
  const std::string url_text(url);
  if (!apply_settings() || curl_easy_setopt(handle, CURLOPT_URL, url_text.c_str()) != CURLE_OK ||
      curl_easy_setopt(handle, CURLOPT_HTTPHEADER, next->headers.get()) != CURLE_OK ||
      curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                       static_cast<curl_off_t>(next->request_body.size())) != CURLE_OK ||
      curl_easy_setopt(handle, CURLOPT_POSTFIELDS, next->request_body.data()) != CURLE_OK) {
    return false;
  }
  transfer = std::move(next);
  if (curl_multi_add_handle(multi.get(), handle) != CURLM_OK) {
    transfer.reset();
    return false;
  }
  return true;
}

void ClientCore::collect_finished() {
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi.get(), &queued)) {
    if (message->msg == CURLMSG_DONE && transfer) {
      transfer->finished = true;
      transfer->result = message->data.result;
    }
  }
}

bool ClientCore::pump_until(Clock::time_point deadline, const std::function<bool()>& done) {
  for (;;) {
    int running = 0;
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
      transfer->finished = true;
      transfer->result = CURLE_FAILED_INIT;
    }
    collect_finished();
    if (done()) return true;
    const auto now = Clock::now();
    if (now >= deadline) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now) +
                      std::chrono::milliseconds(1);
    const auto wait = std::min(left, kMaxPollWait);
    curl_multi_poll(multi.get(), nullptr, 0, static_cast<int>(wait.count()), nullptr);
  }
}

void ClientCore::end_transfer() {
  if (!transfer) return;
  curl_multi_remove_handle(multi.get(), easy.get());
  transfer.reset();
}

}  // namespace shared_signin::detail
