#include "net/curl_handles.h"

#include <mutex>

namespace shared_signin::detail {

bool slist_append(SlistHandle& list, const char* text) {
  curl_slist* longer = curl_slist_append(list.get(), text);
  if (longer == nullptr) return false;
  list.release();
  list.reset(longer);
  return true;
}

void ensure_curl_initialised() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace shared_signin::detail
