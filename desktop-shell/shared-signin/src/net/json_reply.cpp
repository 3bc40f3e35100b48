#include "shared_signin/account_service.h"

namespace shared_signin {

NetResult<nlohmann::json> read_json_reply(HttpReply& reply) {
  const long status = reply.status();
  if (status == 401 || status == 403) return Unexpected{NetErrorKind::Unauthorized};
  if (status < 200 || status > 299) return Unexpected{NetErrorKind::Unavailable};

  std::optional<std::string> body = reply.read_body();
  if (!body) return Unexpected{NetErrorKind::BadReply};
  // The parser takes one value with only space, tab, line feed or carriage
  // return around it, and well-formed UTF-8 strings.
  nlohmann::json value = nlohmann::json::parse(*body, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return Unexpected{NetErrorKind::BadReply};
  return value;
}

}  // namespace shared_signin
