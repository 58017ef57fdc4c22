/*
 * Tests check_for_updates against local HTTPS servers that record each request and answer as each
 * test scripts. The tests cover the record written back, the statuses that give a null reply,
 * which bodies count as bad, redirects, the timeout, connection errors and the rules for plain
 * http. A failure is the outer error, while a non-200 status gives a present result holding no
 * record. default_update_feed is checked to take test addresses from the environment only when
 * TAVIN_AUTOMATION is "1".
 */
#include "commands/updater/check_for_updates.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/reply_json.hpp"
#include "https_server.hpp"

namespace tavin {
namespace {

using namespace std::chrono_literals;
using testing::HttpAnswer;
using testing::HttpsServer;
using testing::SeenRequest;

// The record as the command writes it back: keys in this order, with unknown keys dropped.
const std::string kRecord = R"({"version":"1.1.0","releaseDate":"2025-01-02","minVersion":"1.0.0",)"
                            R"("windows":{"exe":"e","msi":"m"},"macos":{"dmg":"d","tarball":"t"},)"
                            R"("linux":{"appimage":"a","deb":"b","rpm":"r"}})";

// Trusts the test server's own certificate file.
UpdateFeed feed_of(const HttpsServer& server, std::chrono::milliseconds timeout = 10s) {
  return UpdateFeed{server.url("127.0.0.1", "/releases.json"), HttpsServer::certificate_file(),
                    timeout};
}

// A 200 answer with no extra headers.
HttpAnswer ok(std::string body) { return HttpAnswer{200, {}, std::move(body)}; }

TEST(CheckForUpdates, RepliesWithTheRecordOfOneGet) {
  HttpsServer server([](const SeenRequest&) {
    // An unknown top-level key, an extra "arm" entry and trailing whitespace are all accepted and
    // dropped from the output.
    return ok(R"({"extra":true,"version":"1.1.0","releaseDate":"2025-01-02","minVersion":"1.0.0",)"
              R"("windows":{"exe":"e","msi":"m","arm":"x"},"macos":{"dmg":"d","tarball":"t"},)"
              R"("linux":{"appimage":"a","deb":"b","rpm":"r"}})"
              "\n  ");
  });
  auto reply = check_for_updates(feed_of(server));
  ASSERT_TRUE(reply.has_value()) << reply.error().message;
  ASSERT_TRUE(reply->has_value());
  EXPECT_EQ(framework::reply_json(*reply), kRecord);

  auto seen = server.requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_EQ(seen[0].path, "/releases.json");
  std::vector<std::string> names;
  for (const auto& [name, value] : seen[0].headers) {
    names.push_back(name);
    if (name == "Accept") {
      EXPECT_EQ(value, "*/*");
    }
  }
  // The request carries exactly these two headers, in this order.
  EXPECT_EQ(names, (std::vector<std::string>{"Host", "Accept"}));
}

TEST(CheckForUpdates, OtherStatusesGiveNullWithoutReadingTheBody) {
  for (int status : {404, 500, 304}) {
    // A body that would take half a minute to arrive.
    HttpsServer server([status](const SeenRequest&) {
      return HttpAnswer{status, {}, std::string(300, 'x'), 100ms};
    });
    auto started = std::chrono::steady_clock::now();
    auto reply = check_for_updates(feed_of(server));
    ASSERT_TRUE(reply.has_value()) << status << " " << reply.error().message;
    EXPECT_FALSE(reply->has_value()) << status;
    // Finishing well under the body's delivery time shows the body was never read.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s) << status;
  }
}

TEST(CheckForUpdates, RejectsBodiesThatAreNotTheRecord) {
  const std::string bodies[] = {
      R"({"version":"1.1.0","releaseDate":"2025-01-02","windows":{"exe":"e","msi":"m"},"macos":{"dmg":"d","tarball":"t"},"linux":{"appimage":"a","deb":"b","rpm":"r"}})",
      R"({"version":"1.1.0","releaseDate":"2025-01-02","minVersion":"1","windows":{"exe":"e"},"macos":{"dmg":"d","tarball":"t"},"linux":{"appimage":"a","deb":"b","rpm":"r"}})",
      R"({"version":110,"releaseDate":"2025-01-02","minVersion":"1","windows":{"exe":"e","msi":"m"},"macos":{"dmg":"d","tarball":"t"},"linux":{"appimage":"a","deb":"b","rpm":"r"}})",
      kRecord + "\n" + kRecord,
      "garbage",
      std::string(5 * 1024 * 1024, ' ') + kRecord,  // far larger than any release record
  };
  for (const auto& body : bodies) {
    // body is captured by reference; the server lives only for this pass of the loop.
    HttpsServer server([&](const SeenRequest&) { return ok(body); });
    auto reply = check_for_updates(feed_of(server));
    ASSERT_FALSE(reply.has_value()) << body.substr(0, 80);
    EXPECT_EQ(reply.error().message, "error decoding response body");
  }
}

TEST(CheckForUpdates, AcceptsTheArrayFormAndWritesAnObject) {
  HttpsServer server([](const SeenRequest&) {
    // Positions map to version, releaseDate, minVersion, then windows [exe, msi], macos [dmg,
    // tarball] and linux [appimage, deb, rpm].
    return ok(R"(["1.1.0","2025-01-02","1.0.0",["e","m"],["d","t"],["a","b","r"]])");
  });
  auto reply = check_for_updates(feed_of(server));
  ASSERT_TRUE(reply.has_value()) << reply.error().message;
  EXPECT_EQ(framework::reply_json(*reply), kRecord);
}

TEST(CheckForUpdates, FollowsARedirectToAnotherAddress) {
  HttpsServer target([](const SeenRequest&) { return ok(kRecord); });
  HttpsServer first([&](const SeenRequest&) {
    // The Location names another server under a different host name than the feed's 127.0.0.1.
    return HttpAnswer{302, {{"Location", target.url("localhost", "/releases.json")}}, "moved"};
  });
  auto reply = check_for_updates(feed_of(first));
  ASSERT_TRUE(reply.has_value()) << reply.error().message;
  EXPECT_EQ(framework::reply_json(*reply), kRecord);
  EXPECT_EQ(target.requests().size(), 1u);
}

TEST(CheckForUpdates, TheTimeOutCoversTheWholeExchange) {
  // At 20ms per byte, a record of about two hundred bytes takes several seconds to arrive. Every
  // read makes progress, so only a limit on the whole exchange can stop it within 1s.
  HttpsServer trickling([](const SeenRequest&) { return HttpAnswer{200, {}, kRecord, 20ms}; });
  HttpsServer silent([](const SeenRequest&) {
    HttpAnswer a;
    a.silent = true;
    return a;
  });
  for (HttpsServer* server : {&trickling, &silent}) {
    auto started = std::chrono::steady_clock::now();
    auto reply = check_for_updates(feed_of(*server, 1s));
    auto took = std::chrono::steady_clock::now() - started;
    ASSERT_FALSE(reply.has_value());
    EXPECT_NE(reply.error().message.find("timed out"), std::string::npos) << reply.error().message;
    // Both the trickling and the silent server end with a "timed out" message well before the body
    // could finish.
    EXPECT_LT(took, 4s);
  }
}

TEST(CheckForUpdates, RejectsWithTheClientsTextWhenTheConnectionFails) {
  HttpsServer server([](const SeenRequest&) { return ok(kRecord); });
  // With no CA file, the server's test certificate is not accepted and the connection fails.
  UpdateFeed untrusted{server.url("127.0.0.1", "/releases.json"), "", 5s};
  auto reply = check_for_updates(untrusted);
  ASSERT_FALSE(reply.has_value());
  EXPECT_FALSE(reply.error().message.empty());

  // Nothing listens on port 1.
  UpdateFeed refused{"https://127.0.0.1:1/releases.json", "", 5s};
  reply = check_for_updates(refused);
  ASSERT_FALSE(reply.has_value());
  EXPECT_FALSE(reply.error().message.empty());

  // Only failure is checked for a malformed address, not its message.
  reply = check_for_updates(UpdateFeed{"not a url", "", 5s});
  EXPECT_FALSE(reply.has_value());
}

TEST(CheckForUpdates, TheFeedIsTheProgramsHttpsAddress) {
  // A default-constructed feed points at the program's own release address.
  UpdateFeed feed;
  EXPECT_TRUE(feed.url.starts_with("https://"));
  EXPECT_TRUE(feed.url.ends_with("/releases.json"));
  EXPECT_EQ(feed.timeout, 10s);
  EXPECT_FALSE(feed.allow_plain_http);
}

// Restores the variables a test changes.
class Environment {
 public:
  explicit Environment(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      const char* value = std::getenv(name);
      // Absence is saved as nullopt, so the destructor unsets a variable that was not set before
      // instead of leaving it empty.
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  ~Environment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(CheckForUpdates, TestAddressesAreHonouredOnlyInAutomatedRuns) {
  Environment keep({"TAVIN_AUTOMATION", "TAVIN_TEST_RELEASES_URL", "TAVIN_TEST_RELEASES_CA_FILE"});
  setenv("TAVIN_TEST_RELEASES_URL", "http://127.0.0.1:1/releases.json", 1);
  setenv("TAVIN_TEST_RELEASES_CA_FILE", "/tmp/extra-ca.pem", 1);
  // Any value other than "1", including the empty string, leaves the test variables ignored.
  for (const char* automation : {"", "0", "yes"}) {
    setenv("TAVIN_AUTOMATION", automation, 1);
    UpdateFeed feed = default_update_feed();
    EXPECT_EQ(feed.url, kReleasesFeedUrl) << automation;
    EXPECT_EQ(feed.ca_file, "") << automation;
    EXPECT_FALSE(feed.allow_plain_http) << automation;
  }
  unsetenv("TAVIN_AUTOMATION");
  EXPECT_EQ(default_update_feed().url, kReleasesFeedUrl);

  setenv("TAVIN_AUTOMATION", "1", 1);
  UpdateFeed test_feed = default_update_feed();
  EXPECT_EQ(test_feed.url, "http://127.0.0.1:1/releases.json");
  EXPECT_EQ(test_feed.ca_file, "/tmp/extra-ca.pem");
  // Only with "1" are the URL and CA file taken from the environment, and plain http becomes
  // allowed too.
  EXPECT_TRUE(test_feed.allow_plain_http);
}

TEST(CheckForUpdates, PlainHttpIsRefusedUnlessAllowed) {
  // Nothing listens on port 1: an allowed http address fails to connect, a refused one never
  // tries.
  UpdateFeed plain{"http://127.0.0.1:1/releases.json", "", 5s};
  auto refused = check_for_updates(plain);
  ASSERT_FALSE(refused.has_value());
  // The refusal names the scheme, so it differs from the connection error given when the attempt
  // is allowed.
  EXPECT_NE(refused.error().message.find("http"), std::string::npos) << refused.error().message;
  plain.allow_plain_http = true;
  auto tried = check_for_updates(plain);
  ASSERT_FALSE(tried.has_value());
  // A different message shows the allowed attempt actually tried to connect.
  EXPECT_NE(tried.error().message, refused.error().message);

  // A redirect from the https feed to plain http is not followed either.
  HttpsServer first([](const SeenRequest&) {
    // feed_of leaves allow_plain_http false, so this http Location must be refused.
    return HttpAnswer{302, {{"Location", "http://127.0.0.1:1/releases.json"}}, "moved"};
  });
  auto redirected = check_for_updates(feed_of(first));
  EXPECT_FALSE(redirected.has_value());
}

}  // namespace
}  // namespace tavin
