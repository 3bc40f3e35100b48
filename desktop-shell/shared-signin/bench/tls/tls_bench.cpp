// What verifying the account service's certificate costs a fresh client:
//   signin_tls_bench <https address> [runs]
// Each run makes a new client and times its first POST, from making the
// client to the end of the reply body (connection, TLS handshake with the
// loading of the trusted authorities, request, reply). Beside the sign-in
// client, two bare libcurl handles on the same address: with libcurl's
// defaults (the system's bundle file and hashed folder, what the sign-in
// client trusts) and with the folder alone. The cases alternate; one warm-up
// run of each is dropped. Prints medians with min and max; never fails on
// time.
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "shared_signin/http_client.h"

namespace {

using Clock = std::chrono::steady_clock;

size_t keep_body(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

// One POST on a new bare handle; false when it did not end with a reply.
bool bare_post(const std::string& url, bool folder_only) {
  CURL* handle = curl_easy_init();
  if (handle == nullptr) return false;
  std::string body;
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(handle, CURLOPT_POSTFIELDS, "{}");
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, keep_body);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
  if (folder_only) curl_easy_setopt(handle, CURLOPT_CAINFO, nullptr);
  const CURLcode result = curl_easy_perform(handle);
  curl_slist_free_all(headers);
  curl_easy_cleanup(handle);
  return result == CURLE_OK;
}

bool signin_post(const std::string& url) {
  shared_signin::HttpClient client = shared_signin::signin_http_client();
  auto reply = client.post_json(url, "{}");
  return reply && reply->read_body().has_value();
}

struct Case {
  const char* label;
  std::function<bool()> run;
  std::vector<double> ms;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fputs("usage: signin_tls_bench <https address> [runs]\n", stderr);
    return 64;
  }
  const std::string url = argv[1];
  const int runs = argc == 3 ? std::max(1, std::atoi(argv[2])) : 15;
  curl_global_init(CURL_GLOBAL_DEFAULT);
  std::vector<Case> cases;
  cases.push_back({"sign-in client", [&] { return signin_post(url); }, {}});
  cases.push_back({"bare, libcurl defaults", [&] { return bare_post(url, false); }, {}});
  cases.push_back({"bare, folder alone", [&] { return bare_post(url, true); }, {}});
  for (int run = 0; run <= runs; ++run) {
    for (Case& item : cases) {
      const auto start = Clock::now();
      if (!item.run()) {
        std::fprintf(stderr, "signin_tls_bench: %s got no reply from %s\n", item.label, url.c_str());
        return 1;
      }
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      if (run > 0) item.ms.push_back(ms);
    }
  }
  std::printf("\nTLS set-up: a fresh client's first exchange with the account service, %d runs each\n\n", runs);
  for (Case& item : cases) {
    std::sort(item.ms.begin(), item.ms.end());
    const std::size_t n = item.ms.size();
    const double median = n % 2 ? item.ms[n / 2] : (item.ms[n / 2 - 1] + item.ms[n / 2]) / 2;
    std::printf("  %-24s median %7.1f ms   (min %.1f, max %.1f)\n", item.label, median, item.ms.front(),
                item.ms.back());
  }
  curl_global_cleanup();
  return 0;
}
