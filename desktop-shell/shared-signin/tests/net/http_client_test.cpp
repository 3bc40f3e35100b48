// The client's transport: certificate checks and time limits. Durations are
// checked only from below (a limit never fires early) or with wide margins.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "shared_signin/account_service.h"
#include "stub_fixture.h"

namespace shared_signin {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

const std::string kTicketReply = R"({"ticket":"abcdefghijklmnop"})";

class HttpClientTest : public StubTest {
 protected:
  // Mints once and returns the outcome with the time it took.
  std::pair<NetResult<std::string>, milliseconds> timed_mint() {
    const auto start = Clock::now();
    auto ticket = mint_ticket(client(), "token");
    return {std::move(ticket),
            std::chrono::duration_cast<milliseconds>(Clock::now() - start)};
  }
};

TEST_F(HttpClientTest, ACertificateFromAnUnknownAuthorityIsRefused) {
  start_stub({.stranger_certificate = true});
  answer_json("/api/sso/ticket", kTicketReply);
  auto ticket = mint_ticket(client(), "token");
  ASSERT_FALSE(ticket);
  EXPECT_EQ(ticket.error(), NetErrorKind::Unavailable);
  EXPECT_TRUE(stub().requests().empty());
}

TEST_F(HttpClientTest, TheSystemTrustStoreDoesNotKnowTheTestAuthority) {
  client_.emplace(HttpClient::for_tests({{stub().connect_to()}, ""}));
  answer_json("/api/sso/ticket", kTicketReply);
  auto ticket = mint_ticket(client(), "token");
  ASSERT_FALSE(ticket);
  EXPECT_EQ(ticket.error(), NetErrorKind::Unavailable);
}

TEST_F(HttpClientTest, ACertificateForAnotherNameIsRefused) {
  client_.emplace(HttpClient::for_tests(
      {{"other.example:443:127.0.0.1:" + std::to_string(stub().port())}, certificates_.ca()}));
  answer_json("/r", kTicketReply);
  EXPECT_FALSE(client().post_json("https://other.example/r", "{}"));
  EXPECT_TRUE(stub().requests().empty());
}

TEST_F(HttpClientTest, NothingListeningIsUnavailable) {
  const int port = stub().port();
  stub_.reset();
  client_.emplace(
      HttpClient::for_tests({{"app.movek.ir:443:127.0.0.1:" + std::to_string(port)}, certificates_.ca()}));
  auto ticket = mint_ticket(client(), "token");
  ASSERT_FALSE(ticket);
  EXPECT_EQ(ticket.error(), NetErrorKind::Unavailable);
}

TEST_F(HttpClientTest, AConnectionClosedWithoutAReplyIsUnavailable) {
  stub().answer("/api/sso/ticket", {{"mode", "close"}});
  auto ticket = mint_ticket(client(), "token");
  ASSERT_FALSE(ticket);
  EXPECT_EQ(ticket.error(), NetErrorKind::Unavailable);
}

TEST_F(HttpClientTest, AHandshakeThatNeverEndsHitsTheConnectLimit) {
  start_stub({.no_handshake = true});
  auto [ticket, took] = timed_mint();
  ASSERT_FALSE(ticket);
  EXPECT_EQ(ticket.error(), NetErrorKind::Unavailable);
  EXPECT_GE(took, CONNECT_TIMEOUT - milliseconds(100));
  // Well below the whole-request limit: it was the connect limit that fired.
  EXPECT_LT(took, REQUEST_TIMEOUT - milliseconds(1500));
}

TEST_F(HttpClientTest, AServiceThatNeverAnswersHitsTheRequestLimit) {
  stub().answer("/api/sso/ticket", {{"mode", "silent"}});
  auto [ticket, took] = timed_mint();
  ASSERT_FALSE(ticket);
  EXPECT_EQ(ticket.error(), NetErrorKind::Unavailable);
  EXPECT_GE(took, REQUEST_TIMEOUT - milliseconds(100));
  EXPECT_EQ(stub().requests().size(), 1u);
}

TEST_F(HttpClientTest, ABodyThatTricklesPastTheReadLimitIsABadReply) {
  // The head comes at once; the 30-byte body would take 15 s.
  stub().answer("/api/sso/ticket", {{"status", 200},
                                    {"mode", "trickle"},
                                    {"interval", 0.5},
                                    {"body", R"({"ticket":"abcdefghijklmnop"}   )"}});
  auto [ticket, took] = timed_mint();
  ASSERT_FALSE(ticket);
  EXPECT_EQ(ticket.error(), NetErrorKind::BadReply);
  EXPECT_GE(took, REQUEST_TIMEOUT - milliseconds(100));
}

TEST_F(HttpClientTest, TheBodyGetsALimitOfItsOwnAfterTheHead) {
  // 5 s to the head, then 5 s of body: each within its limit, together past it.
  stub().answer("/api/sso/ticket", {{"status", 200},
                                    {"delay", 5.0},
                                    {"mode", "trickle"},
                                    {"interval", 5.0 / 30},
                                    {"body", kTicketReply}});
  auto [ticket, took] = timed_mint();
  ASSERT_TRUE(ticket) << static_cast<int>(ticket.error());
  EXPECT_GE(took, REQUEST_TIMEOUT);
}

TEST_F(HttpClientTest, AReplyOutlivedByTheNextRequestReadsNothing) {
  answer_json("/r", "{}");
  auto first = client().post_json(std::string(PLATFORM_ORIGIN) + "/r", "{}");
  ASSERT_TRUE(first);
  auto second = client().post_json(std::string(PLATFORM_ORIGIN) + "/r", "{}");
  ASSERT_TRUE(second);
  EXPECT_FALSE(first->read_body());
  EXPECT_EQ(second->read_body(), "{}");
}

}  // namespace
}  // namespace shared_signin
