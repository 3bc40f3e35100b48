// Owning handles of libcurl objects.
#pragma once

#include <curl/curl.h>

#include <memory>

namespace shared_signin::detail {

struct EasyDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct MultiDeleter {
  void operator()(CURLM* handle) const { curl_multi_cleanup(handle); }
};
struct SlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using MultiHandle = std::unique_ptr<CURLM, MultiDeleter>;
using SlistHandle = std::unique_ptr<curl_slist, SlistDeleter>;

// Appends `text` to `list`; false when libcurl cannot (the list is unchanged).
bool slist_append(SlistHandle& list, const char* text);

// libcurl's process-wide initialisation, done once before the first handle.
void ensure_curl_initialised();

}  // namespace shared_signin::detail
