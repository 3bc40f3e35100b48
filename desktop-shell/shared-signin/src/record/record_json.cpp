// Writes a record as the compact JSON text that every app stores.
#include <nlohmann/json.hpp>

#include "shared_signin/record.h"

namespace shared_signin {

std::string shared_record_to_json(const SharedRecord& record) {
  nlohmann::ordered_json object;
  object["v"] = static_cast<unsigned>(record.v);
  object["user_id"] = record.user_id;
  object["refresh_token"] = record.refresh_token;
  object["updated_at"] = record.updated_at;
  // A valid record is plain ASCII; anything else must still not throw.
  return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace shared_signin
