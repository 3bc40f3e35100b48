// A fixture with the HTTPS stub and a sign-in client that reaches it under
// the platform's name, trusting only the test authority.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "https_stub.h"
#include "shared_signin/http_client.h"
#include "shared_signin/session_address.h"

namespace shared_signin {

class StubTest : public ::testing::Test {
 protected:
  void SetUp() override { start_stub({}); }

  void start_stub(test_support::HttpsStub::Options options) {
    client_.reset();
    stub_.reset();
    stub_.emplace(certificates_, options);
    client_.emplace(HttpClient::for_tests({{stub_->connect_to()}, certificates_.ca().string()}));
  }

  test_support::HttpsStub& stub() { return *stub_; }
  HttpClient& client() { return *client_; }

  // A 200 reply with a JSON body for one path.
  void answer_json(const std::string& path, const std::string& body, int status = 200) {
    stub().answer(path, {{"status", status},
                         {"body", body},
                         {"headers", {{"Content-Type", "application/json"}}}});
  }

  test_support::TempDir dir_;
  test_support::TestCertificates certificates_ = test_support::make_test_certificates(dir_.path());
  std::optional<test_support::HttpsStub> stub_;
  std::optional<HttpClient> client_;
};

}  // namespace shared_signin
