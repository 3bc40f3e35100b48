// The four exchanges against the HTTPS stub: what they send and how they
// read what comes back.
#include <gtest/gtest.h>

#include <string>

#include "shared_signin/account_service.h"
#include "stub_fixture.h"

namespace shared_signin {
namespace {

using nlohmann::json;
using test_support::header_of;

const std::string kTicket16 = "abcdefghijklmnop";

std::string text_of(const std::string* value) { return value ? *value : "<absent>"; }

class AccountServiceTest : public StubTest {};

TEST_F(AccountServiceTest, MintSendsTheTokenOnlyInTheAuthorizationHeader) {
  answer_json("/api/sso/ticket", R"({"ticket":")" + kTicket16 + R"("})");
  auto ticket = mint_ticket(client(), "access-token.1");
  ASSERT_TRUE(ticket);
  EXPECT_EQ(*ticket, kTicket16);

  const auto requests = stub().requests();
  ASSERT_EQ(requests.size(), 1u);
  const json& request = requests[0];
  EXPECT_EQ(request["method"], "POST");
  EXPECT_EQ(request["path"], "/api/sso/ticket");
  EXPECT_EQ(request["body"], R"({"panel":"zolf-desktop"})");
  EXPECT_EQ(text_of(header_of(request, "Authorization")), "Bearer access-token.1");
  EXPECT_EQ(text_of(header_of(request, "User-Agent")), "MovekDesktop-Signin/0.1.0");
  EXPECT_EQ(text_of(header_of(request, "Content-Type")), "application/json");
  EXPECT_EQ(text_of(header_of(request, "Host")), "app.movek.ir");
  EXPECT_EQ(header_of(request, "Expect"), nullptr);
}

TEST_F(AccountServiceTest, OtherExchangesSendCompactSortedBodiesWithoutAuthorization) {
  stub().set_script({{"default",
                      {{"status", 200},
                       {"body", R"({"user":{"id":"u1"},"token":"t","refreshToken":"r"})"}}}});
  ASSERT_TRUE(exchange_ticket(client(), "tick\"et\\1"));
  ASSERT_TRUE(refresh_session(client(), "refresh/token+="));
  logout_everywhere(client(), "refresh/token+=");

  const auto requests = stub().requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0]["path"], "/api/sso/client-session");
  EXPECT_EQ(requests[0]["body"], R"({"ticket":"tick\"et\\1"})");
  EXPECT_EQ(requests[1]["path"], "/api/auth/refresh");
  EXPECT_EQ(requests[1]["body"], R"({"refreshToken":"refresh/token+="})");
  EXPECT_EQ(requests[2]["path"], "/api/auth/logout");
  EXPECT_EQ(requests[2]["body"], R"({"everywhere":true,"refreshToken":"refresh/token+="})");
  for (const json& request : requests) {
    EXPECT_EQ(request["method"], "POST");
    EXPECT_EQ(header_of(request, "Authorization"), nullptr) << request["path"];
    EXPECT_EQ(text_of(header_of(request, "User-Agent")), "MovekDesktop-Signin/0.1.0");
    EXPECT_EQ(text_of(header_of(request, "Content-Type")), "application/json");
  }
}

TEST_F(AccountServiceTest, AnAccessTokenThatIsNoHeaderValueIsNeverSent) {
  const std::string tokens[] = {"abc\r\nX-Injected: 1", "abc\ndef", std::string("a\0b", 3)};
  for (const std::string& token : tokens) {
    auto ticket = mint_ticket(client(), token);
    ASSERT_FALSE(ticket);
    EXPECT_EQ(ticket.error(), NetErrorKind::Unavailable);
  }
  EXPECT_TRUE(stub().requests().empty());
}

TEST_F(AccountServiceTest, ABodyTextThatIsNotUtf8IsNeverSent) {
  auto session = exchange_ticket(client(), "ticket\xFF");
  ASSERT_FALSE(session);
  EXPECT_EQ(session.error(), NetErrorKind::Unavailable);
  auto tokens = refresh_session(client(), "\xC3(");
  ASSERT_FALSE(tokens);
  EXPECT_EQ(tokens.error(), NetErrorKind::Unavailable);
  logout_everywhere(client(), "\xFF");
  EXPECT_TRUE(stub().requests().empty());
}

struct MintCase {
  const char* what;
  int status;
  std::string body;
  std::optional<NetErrorKind> error;  // nullopt: the 16-byte ticket
};

TEST_F(AccountServiceTest, MintRepliesAreClassified) {
  const std::string ok = R"({"ticket":")" + kTicket16 + R"("})";
  const MintCase cases[] = {
      {"16-byte ticket", 200, ok, std::nullopt},
      {"other 2xx", 201, ok, std::nullopt},
      {"extra members and white space", 200, " \r\n{\"a\":[1],\"ticket\":\"" + kTicket16 + "\"}\t\n ",
       std::nullopt},
      {"15-byte ticket", 200, R"({"ticket":"abcdefghijklmno"})", NetErrorKind::BadReply},
      {"ticket a number", 200, R"({"ticket":1234567890123456789})", NetErrorKind::BadReply},
      {"no ticket", 200, R"({"tickets":"abcdefghijklmnop"})", NetErrorKind::BadReply},
      {"an array", 200, R"(["abcdefghijklmnop"])", NetErrorKind::BadReply},
      {"trailing text", 200, ok + "x", NetErrorKind::BadReply},
      {"two values", 200, ok + ok, NetErrorKind::BadReply},
      {"not JSON", 200, "<html>", NetErrorKind::BadReply},
      {"empty 200", 200, "", NetErrorKind::BadReply},
      {"204", 204, "", NetErrorKind::BadReply},
      {"401", 401, ok, NetErrorKind::Unauthorized},
      {"403", 403, ok, NetErrorKind::Unauthorized},
      {"304", 304, "", NetErrorKind::Unavailable},
      {"404", 404, ok, NetErrorKind::Unavailable},
      {"500", 500, ok, NetErrorKind::Unavailable},
      {"199", 199, ok, NetErrorKind::Unavailable},
      {"300", 300, ok, NetErrorKind::Unavailable},
  };
  for (const MintCase& c : cases) {
    SCOPED_TRACE(c.what);
    answer_json("/api/sso/ticket", c.body, c.status);
    auto ticket = mint_ticket(client(), "token");
    if (c.error) {
      ASSERT_FALSE(ticket);
      EXPECT_EQ(ticket.error(), *c.error);
    } else {
      ASSERT_TRUE(ticket);
      EXPECT_EQ(*ticket, kTicket16);
    }
  }
}

TEST_F(AccountServiceTest, RedirectsAreNotFollowed) {
  stub().answer("/api/sso/ticket",
                {{"status", 302}, {"headers", {{"Location", "https://app.movek.ir/elsewhere"}}}});
  auto ticket = mint_ticket(client(), "token");
  ASSERT_FALSE(ticket);
  EXPECT_EQ(ticket.error(), NetErrorKind::Unavailable);
  EXPECT_EQ(stub().requests().size(), 1u);
}

TEST_F(AccountServiceTest, ClientSessionNeedsUserIdTokenAndRefreshToken) {
  const struct {
    const char* body;
    bool accepted;
  } cases[] = {
      {R"({"user":{"id":"u-1","name":"x"},"token":"t","refreshToken":"r"})", true},
      {R"({"user":{"id":"u-1"},"token":"","refreshToken":""})", true},
      {R"({"user":{"id":""},"token":"t","refreshToken":"r"})", false},
      {R"({"user":"u-1","token":"t","refreshToken":"r"})", false},
      {R"({"user":{"id":7},"token":"t","refreshToken":"r"})", false},
      {R"({"user":{"id":"u-1"},"token":"t"})", false},
      {R"({"user":{"id":"u-1"},"refreshToken":"r"})", false},
      {R"({"user":{"id":"u-1"},"token":null,"refreshToken":"r"})", false},
      {R"({"token":"t","refreshToken":"r"})", false},
      {R"({}   )", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    answer_json("/api/sso/client-session", c.body);
    auto session = exchange_ticket(client(), "ticket");
    ASSERT_EQ(session.has_value(), c.accepted);
    if (!c.accepted) {
      EXPECT_EQ(session.error(), NetErrorKind::BadReply);
    }
  }
  answer_json("/api/sso/client-session",
              R"({"user":{"id":"u-1"},"token":"access","refreshToken":"refresh"})");
  auto session = exchange_ticket(client(), "ticket");
  ASSERT_TRUE(session);
  EXPECT_EQ(session->user_id, "u-1");
  EXPECT_EQ(session->token, "access");
  EXPECT_EQ(session->refresh_token, "refresh");
}

TEST_F(AccountServiceTest, RefreshNeedsBothTokensAsStrings) {
  answer_json("/api/auth/refresh", R"({"token":"new-access","refreshToken":"new-refresh"})");
  auto tokens = refresh_session(client(), "old-refresh-token");
  ASSERT_TRUE(tokens);
  EXPECT_EQ(tokens->token, "new-access");
  EXPECT_EQ(tokens->refresh_token, "new-refresh");

  for (const char* body : {R"({"token":"a"})", R"({"token":1,"refreshToken":"r"})", "[]"}) {
    SCOPED_TRACE(body);
    answer_json("/api/auth/refresh", body);
    auto failed = refresh_session(client(), "old-refresh-token");
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), NetErrorKind::BadReply);
  }
  answer_json("/api/auth/refresh", "{}", 401);
  auto refused = refresh_session(client(), "old-refresh-token");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), NetErrorKind::Unauthorized);
}

TEST_F(AccountServiceTest, ReadJsonReplyTakesOneValueWithWhiteSpaceAfterIt) {
  const struct {
    const char* body;
    bool accepted;
  } cases[] = {{"{}   ", true}, {"{} \t\r\n", true}, {"{}x", false}, {"{} {}", false},
               {"\"text\"", true}, {"", false}, {"{\"a\":", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    answer_json("/r", c.body);
    auto reply = client().post_json(std::string(PLATFORM_ORIGIN) + "/r", "{}");
    ASSERT_TRUE(reply);
    auto value = read_json_reply(*reply);
    ASSERT_EQ(value.has_value(), c.accepted);
    if (!c.accepted) {
      EXPECT_EQ(value.error(), NetErrorKind::BadReply);
    }
  }
}

TEST_F(AccountServiceTest, OneClientServesSeveralExchangesInTurn) {
  answer_json("/api/sso/ticket", "{}", 401);
  ASSERT_FALSE(mint_ticket(client(), "stale"));  // dropped unread
  stub().set_script({{"routes",
                      {{"/api/auth/refresh",
                        {{"status", 200}, {"body", R"({"token":"a","refreshToken":"r"})"}}},
                       {"/api/sso/ticket", {{"status", 200},
                                            {"body", R"({"ticket":")" + kTicket16 + R"("})"}}}}}});
  auto tokens = refresh_session(client(), "refresh-token-0001");
  ASSERT_TRUE(tokens);
  auto ticket = mint_ticket(client(), tokens->token);
  ASSERT_TRUE(ticket);
  EXPECT_EQ(*ticket, kTicket16);
  EXPECT_EQ(stub().requests().size(), 3u);
}

}  // namespace
}  // namespace shared_signin
