/*
 * Checks the page-to-native bridge. accept_bridge_message parses the JSON text a page posts and
 * returns either a BridgeCall or a NextPiece request. It does so only when the message carries the
 * expected launch token and comes from a page on the app's own scheme and host. make_launch_token
 * makes that token, bridge_script embeds it in the injected script, and navigation_allowed decides
 * which URIs a top frame or a sub-frame may load.
 */
#include "framework/bridge.hpp"

#include <gtest/gtest.h>

#include <set>

namespace tavin::framework {
namespace {

// A page on the app's scheme and host; refused cases change only the URL to test the origin rule.
constexpr const char* kUrl = "tavin://localhost/index.html";

// Produces the exact text a page would post, so each case feeds the bridge a real message string.
std::string message(const nlohmann::json& body) { return body.dump(); }

TEST(Bridge, AcceptsOnlyTheBridgesMessagesFromTheAppsPages) {
  std::string token = make_launch_token();
  auto good =
      message({{"token", token}, {"cmd", "read_file_content"}, {"args", "{\"path\":\"/a\"}"}});
  auto accepted = accept_bridge_message(good, token, kUrl);
  ASSERT_TRUE(accepted.has_value());
  auto* call = std::get_if<BridgeCall>(&*accepted);
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->cmd, "read_file_content");
  EXPECT_EQ(call->args, (nlohmann::json{{"path", "/a"}}));
  EXPECT_TRUE(call->args_valid);

  // Each case breaks one rule and keeps the rest valid: the token is missing, wrong, non-string or
  // empty; cmd is missing; args is an object instead of text; the text is not a JSON object; the
  // page is off the app's host; or a piece id is unauthenticated, textual, negative or fractional.
  struct Case {
    const char* what;
    std::string text;
    std::string url;
  } refused[] = {
      {"no token", message({{"cmd", "x"}, {"args", "{}"}}), kUrl},
      {"wrong token", message({{"token", "guess"}, {"cmd", "x"}, {"args", "{}"}}), kUrl},
      {"token of another type", message({{"token", 1}, {"cmd", "x"}, {"args", "{}"}}), kUrl},
      {"empty token", message({{"token", ""}, {"cmd", "x"}, {"args", "{}"}}), kUrl},
      {"no command", message({{"token", token}, {"args", "{}"}}), kUrl},
      {"args not text",
       message({{"token", token}, {"cmd", "x"}, {"args", nlohmann::json::object()}}), kUrl},
      {"not JSON", "hello", kUrl},
      {"not an object", message(nlohmann::json::array({token})), kUrl},
      {"page outside the app", good, "https://example.com/"},
      {"lookalike host", good, "tavin://localhost.evil/"},
      {"no page", good, ""},
      {"piece without the token", message({{"piece", 1}}), kUrl},
      {"piece named by text", message({{"token", token}, {"piece", "1"}}), kUrl},
      {"negative piece", message({{"token", token}, {"piece", -1}}), kUrl},
      {"fractional piece", message({{"token", token}, {"piece", 1.5}}), kUrl},
      {"piece from outside the app", message({{"token", token}, {"piece", 1}}),
       "https://example.com/"},
  };
  for (auto& c : refused) {
    EXPECT_FALSE(accept_bridge_message(c.text, token, c.url).has_value()) << c.what;
  }
  // With no expected token, even the message accepted above is refused.
  EXPECT_FALSE(accept_bridge_message(good, "", kUrl).has_value());

  // A piece request needs the token and a non-negative whole number, and comes back as NextPiece,
  // not BridgeCall.
  auto piece = accept_bridge_message(message({{"token", token}, {"piece", 7}}), token, kUrl);
  ASSERT_TRUE(piece.has_value());
  ASSERT_TRUE(std::holds_alternative<NextPiece>(*piece));
  EXPECT_EQ(std::get<NextPiece>(*piece).id, 7u);
}

TEST(Bridge, ArgumentsThatAreNotJsonAreMarked) {
  // Unparsable args text does not refuse the message: it is still accepted, with args_valid false.
  auto read =
      accept_bridge_message(message({{"token", "t"}, {"cmd", "x"}, {"args", "{oops"}}), "t", kUrl);
  ASSERT_TRUE(read.has_value());
  ASSERT_TRUE(std::holds_alternative<BridgeCall>(*read));
  EXPECT_FALSE(std::get<BridgeCall>(*read).args_valid);
}

TEST(Bridge, LaunchTokensAreLongAndFresh) {
  std::set<std::string> seen;
  // Fifty tokens, each 32 lowercase hex characters; the set's size shows that none repeats.
  for (int i = 0; i < 50; ++i) {
    auto t = make_launch_token();
    EXPECT_EQ(t.size(), 32u);
    EXPECT_EQ(t.find_first_not_of("0123456789abcdef"), std::string::npos);
    seen.insert(t);
  }
  EXPECT_EQ(seen.size(), 50u);
}

TEST(Bridge, ScriptCarriesLabelAndTokenAsSafeLiterals) {
  // The label holds a quote, a closing script tag and U+2028; the search finds the quote and
  // U+2028 written as JavaScript escapes inside a string literal.
  auto script = bridge_script("tavin-1\"</script>\u2028", "abc123");
  EXPECT_NE(script.find(R"(var label = "tavin-1\"</script>\u2028";)"), std::string::npos);
  EXPECT_NE(script.find(R"(var token = "abc123";)"), std::string::npos);
  EXPECT_NE(script.find("handlers.tavin"), std::string::npos);
  EXPECT_NE(script.find("Object.freeze(bridge)"), std::string::npos);
  EXPECT_NE(script.find("writable: false"), std::string::npos);
  // Neither placeholder survives, so both values were substituted into the template.
  EXPECT_EQ(script.find("__LABEL__"), std::string::npos);
  EXPECT_EQ(script.find("__TOKEN__"), std::string::npos);
}

TEST(Navigation, MainFrameStaysInTheAppSubFramesMayAlsoLoadLocalDocuments) {
  // main is the expected answer for the top frame and sub for a sub-frame: about:, data: and blob:
  // pages load only in sub-frames, while other schemes, other hosts and the empty URI are refused
  // in both.
  struct Case {
    const char* uri;
    bool main;
    bool sub;
  } cases[] = {
      {"tavin://localhost/", true, true},
      {"tavin://localhost/index.html", true, true},
      {"tavin://localhost", true, true},
      {"about:blank", false, true},
      {"about:srcdoc", false, true},
      {"data:text/html,hi", false, true},
      {"blob:tavin://localhost/0f3c", false, true},
      {"https://example.com/", false, false},
      {"http://localhost/", false, false},
      {"file:///etc/passwd", false, false},
      {"tavin://other/", false, false},
      {"javascript:alert(1)", false, false},
      {"", false, false},
  };
  for (auto& c : cases) {
    EXPECT_EQ(navigation_allowed(c.uri, true), c.main) << c.uri;
    EXPECT_EQ(navigation_allowed(c.uri, false), c.sub) << c.uri;
  }
}

}  // namespace
}  // namespace tavin::framework
