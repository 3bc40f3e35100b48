#include <optional>

#include "shared_signin/account_service.h"
#include "shared_signin/session_address.h"

namespace shared_signin {
namespace {

using nlohmann::json;

// The client id that the mint issues tickets for.
constexpr std::string_view kMintPanel = "zolf-desktop";

std::string address(std::string_view path) {
  std::string url(PLATFORM_ORIGIN);
  url += path;
  return url;
}

// The body as compact JSON. The object's keys are kept sorted, so its members
// come in ascending byte order of their names. Text that is not UTF-8 cannot
// be sent: nullopt.
std::optional<std::string> compact_body(const json& body) {
  try {
    return body.dump();
  } catch (const json::type_error&) {
    return std::nullopt;
  }
}

// Sends the POST and reads its reply; the logout alone does without reading.
NetResult<json> post(HttpClient& client, std::string_view path, const json& body,
                     std::optional<std::string_view> bearer = std::nullopt) {
  std::optional<std::string> text = compact_body(body);
  if (!text) return Unexpected{NetErrorKind::Unavailable};
  std::optional<HttpReply> reply = client.post_json(address(path), std::move(*text), bearer);
  if (!reply) return Unexpected{NetErrorKind::Unavailable};
  return read_json_reply(*reply);
}

// The member `name` of `value` when it is a string; a value that is not an
// object has no members.
const std::string* string_member(const json& value, const char* name) {
  if (!value.is_object()) return nullptr;
  auto found = value.find(name);
  if (found == value.end() || !found->is_string()) return nullptr;
  return found->get_ptr<const std::string*>();
}

}  // namespace

NetResult<std::string> mint_ticket(HttpClient& client, std::string_view access_token) {
  auto reply = post(client, "/api/sso/ticket", json{{"panel", kMintPanel}}, access_token);
  if (!reply) return Unexpected{reply.error()};
  const std::string* ticket = string_member(*reply, "ticket");
  if (ticket == nullptr || ticket->size() < MIN_TICKET_BYTES) {
    return Unexpected{NetErrorKind::BadReply};
  }
  return *ticket;
}

NetResult<ClientSession> exchange_ticket(HttpClient& client, std::string_view ticket) {
  auto reply = post(client, "/api/sso/client-session", json{{"ticket", ticket}});
  if (!reply) return Unexpected{reply.error()};
  const json* user = nullptr;
  if (reply->is_object()) {
    if (auto found = reply->find("user"); found != reply->end()) user = &*found;
  }
  const std::string* user_id = user ? string_member(*user, "id") : nullptr;
  const std::string* token = string_member(*reply, "token");
  const std::string* refresh = string_member(*reply, "refreshToken");
  if (user_id == nullptr || user_id->empty() || token == nullptr || refresh == nullptr) {
    return Unexpected{NetErrorKind::BadReply};
  }
  return ClientSession{*user_id, *token, *refresh};
}

NetResult<SessionTokens> refresh_session(HttpClient& client, std::string_view refresh_token) {
  auto reply = post(client, "/api/auth/refresh", json{{"refreshToken", refresh_token}});
  if (!reply) return Unexpected{reply.error()};
  const std::string* token = string_member(*reply, "token");
  const std::string* refresh = string_member(*reply, "refreshToken");
  if (token == nullptr || refresh == nullptr) return Unexpected{NetErrorKind::BadReply};
  return SessionTokens{*token, *refresh};
}

void logout_everywhere(HttpClient& client, std::string_view refresh_token) {
  const json body{{"everywhere", true}, {"refreshToken", refresh_token}};
  std::optional<std::string> text = compact_body(body);
  if (!text) return;
  // The reply, if any, is dropped unread.
  (void)client.post_json(address("/api/auth/logout"), std::move(*text));
}

}  // namespace shared_signin
