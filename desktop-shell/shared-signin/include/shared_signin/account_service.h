// The exchanges with the platform's account service: ticket mint,
// ticket-for-session exchange, refresh-token rotation and logout everywhere.
// Every call blocks until the exchange ends or a time limit runs out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "shared_signin/expected.h"
#include "shared_signin/http_client.h"

namespace shared_signin {

enum class NetErrorKind : std::uint8_t {
  Unauthorized = 0,  // HTTP 401 or 403
  Unavailable = 1,   // not built, not sent, not answered in time, or another non-2xx status
  BadReply = 2,      // 2xx, but the body is unreadable, late, not one JSON value or lacks a field
};

// Returned for a ticket.
struct ClientSession {
  std::string user_id;  // never empty
  std::string token;
  std::string refresh_token;
};

// Returned for a refresh token.
struct SessionTokens {
  std::string token;
  std::string refresh_token;
};

template <class T>
using NetResult = Expected<T, NetErrorKind>;

// The shortest ticket the mint may answer.
inline constexpr std::size_t MIN_TICKET_BYTES = 16;

// A one-time ticket for the access token, which travels only in the
// Authorization header.
NetResult<std::string> mint_ticket(HttpClient& client, std::string_view access_token);

NetResult<ClientSession> exchange_ticket(HttpClient& client, std::string_view ticket);

NetResult<SessionTokens> refresh_session(HttpClient& client, std::string_view refresh_token);

// Revokes every session of the refresh token's user. Every outcome is
// ignored and the reply is not read.
void logout_everywhere(HttpClient& client, std::string_view refresh_token);

// 401 or 403: Unauthorized; any other status outside 200..299: Unavailable;
// neither reads the body. A 2xx body must arrive within the client's request
// limit and be exactly one JSON value, white space around it allowed;
// otherwise BadReply.
NetResult<nlohmann::json> read_json_reply(HttpReply& reply);

}  // namespace shared_signin
