/*
 * Exercises AnalyticsClient's queueing and exit sending through fake transports, plus the plugin
 * that wraps it. Sent records what the client sends under a mutex, because the client calls its
 * transport from background sends; tests therefore poll it or wait on its condition variable. The
 * exit tests time exit() against transports that block until their given timeout and against the
 * curl transport aimed at a socket that never answers. Tests whose sends run in the background end
 * with shutdown_framework_runtime.
 */
#include "framework/plugins/analytics.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "framework/builder.hpp"
#include "framework/runtime.hpp"
#include "tests/native/support/fake_app.hpp"
#include "tests/native/support/fake_request.hpp"

namespace tavin::framework::plugins {
namespace {

using namespace std::chrono_literals;

// All fields are guarded by m, and refusal is signalled whenever the transport refuses a batch.
struct Sent {
  std::mutex m;
  std::vector<nlohmann::json> batches;
  std::vector<std::string> keys;
  bool accept = true;
  int refused = 0;
  std::condition_variable refusal;
  AnalyticsTransport transport() {
    // Returning false refuses the batch, and the tests below show that such a batch stays queued.
    // The URL and timeout arguments are ignored.
    return [this](const std::string&, const std::string& key, const std::string& body, auto) {
      std::lock_guard l(m);
      if (!accept) {
        ++refused;
        refusal.notify_all();
        return false;
      }
      keys.push_back(key);
      // Each body is parsed as a JSON array of events, each carrying an "eventName" that names()
      // reads.
      batches.push_back(nlohmann::json::parse(body));
      return true;
    };
  }
  void set_accept(bool value) {
    std::lock_guard l(m);
    accept = value;
  }
  // Whether a batch was refused within a few seconds (sends run in the background).
  bool refused_one() {
    std::unique_lock l(m);
    // The predicate form returns false only if 5 seconds pass with no refusal counted. The
    // transport's notify_all wakes it sooner.
    return refusal.wait_for(l, 5s, [this] { return refused > 0; });
  }
  std::vector<std::string> names() {
    std::lock_guard l(m);
    std::vector<std::string> out;
    for (auto& b : batches)
      for (auto& e : b) out.push_back(e["eventName"]);
    return out;
  }
  // The names once the last one sent is `last` (sends run in the background).
  std::vector<std::string> names_ending_with(const std::string& last) {
    // Polls 1000 times at 5ms intervals, about 5 seconds. On timeout it returns whatever was sent,
    // so a failing expectation shows the actual list.
    for (int i = 0; i < 1000; ++i) {
      auto out = names();
      if (!out.empty() && out.back() == last) return out;
      std::this_thread::sleep_for(5ms);
    }
    return names();
  }
};

// An empty key also gives an empty endpoint, which is the disabled configuration. The fake
// transports ignore the endpoint.
AnalyticsSettings settings(const std::string& key) {
  return {.app_key = key,
          .endpoint = key.empty() ? "" : "http://127.0.0.1:9/events",
          .app_version = "1.0.2",
          .timeout_seconds = 1};
}

// Even exit(), which would send "app_exited", records and queues nothing when disabled.
TEST(Analytics, WithoutAKeyNothingIsRecordedOrSent) {
  Sent sent;
  auto client = std::make_shared<AnalyticsClient>(settings(""), sent.transport());
  EXPECT_FALSE(client->enabled());
  client->track_event("app_started");
  client->exit();
  EXPECT_EQ(client->queued(), 0u);
  EXPECT_TRUE(sent.names().empty());
}

TEST(Analytics, WithAKeyEventsAreSentAndTheExitSendsAppExitedWithTheQueue) {
  Sent sent;
  auto client = std::make_shared<AnalyticsClient>(settings("A-EU-0123456789"), sent.transport());
  client->track_event("app_started", nlohmann::json{{"k", 1}});
  // Polls for up to about 2 seconds until the background send of "app_started" arrives.
  for (int i = 0; i < 400 && sent.names().empty(); ++i) std::this_thread::sleep_for(5ms);
  ASSERT_EQ(sent.names(), std::vector<std::string>{"app_started"});
  {
    std::lock_guard l(sent.m);
    auto& event = sent.batches[0][0];
    EXPECT_EQ(event["props"], (nlohmann::json{{"k", 1}}));
    EXPECT_EQ(event["systemProps"]["appVersion"], "1.0.2");
    // The timestamp is expected in UTC, ending in "Z".
    EXPECT_TRUE(event["timestamp"].get<std::string>().ends_with("Z"));
    EXPECT_EQ(sent.keys[0], "A-EU-0123456789");
  }
  // A batch the service refuses stays queued and goes out with the exit.
  sent.set_accept(false);
  client->track_event("file_saved");
  // Waiting for the refusal ensures that "file_saved" was tried and refused before sends are
  // accepted again. Otherwise it could go out normally and the retry on exit would go untested.
  ASSERT_TRUE(sent.refused_one());
  sent.set_accept(true);
  client->exit();
  // The queued event must be sent before "app_exited", so the refused batch comes first in the
  // record.
  EXPECT_EQ(sent.names_ending_with("app_exited"),
            (std::vector<std::string>{"app_started", "file_saved", "app_exited"}));
  EXPECT_EQ(client->queued(), 0u);
  shutdown_framework_runtime();
}

TEST(Analytics, TheExitSendsBeforeItReturnsAndWaitsAtMostItsBound) {
  // A service that answers at once: "app_exited" has gone out when the exit returns, every time.
  for (int run = 0; run < 10; ++run) {
    Sent sent;
    auto client = std::make_shared<AnalyticsClient>(settings("A-EU-0123456789"), sent.transport());
    client->track_event("app_started");
    client->exit();
    auto names = sent.names();
    ASSERT_FALSE(names.empty()) << "run " << run;
    EXPECT_EQ(names.back(), "app_exited") << "run " << run;
  }

  // A service that takes the request and does not answer holds the exit for the bound only:
  // the send is given the bound as its time and gives up then, as curl's does.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  // These live in shared pointers that the transport copies, because the transport keeps running
  // after exit(300ms) returns and until release.
  auto started = std::make_shared<std::atomic<int>>(0);
  auto ended = std::make_shared<std::atomic<bool>>(false);
  auto client = std::make_shared<AnalyticsClient>(
      settings("A-EU-0123456789"),
      [released, started, ended](const std::string&, const std::string&, const std::string&,
                                 std::chrono::milliseconds timeout) {
        ++*started;
        // Waits for release or for the timeout the client passes. The client passes the 300ms
        // bound, so exit must return near it and not wait on the service.
        released.wait_for(timeout);
        *ended = true;
        return false;
      });
  auto begun = std::chrono::steady_clock::now();
  client->exit(300ms);
  auto took = std::chrono::steady_clock::now() - begun;
  EXPECT_EQ(*started, 1);
  EXPECT_GE(took, 300ms);
  // The 3 second ceiling leaves room for slow machines while still catching an exit that waits out
  // the service.
  EXPECT_LT(took, 3s) << "the exit waited for the service";
  release.set_value();
  for (int i = 0; i < 400 && !*ended; ++i) std::this_thread::sleep_for(5ms);
  EXPECT_TRUE(*ended);
  shutdown_framework_runtime();
}

TEST(Analytics, TheExitGivesUpAtItsBoundWithAServiceThatNeverAnswers) {
  // A service that takes the connection and never answers: curl gives up at the bound, and the
  // exit returns with nothing of the send left running.
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), size), 0);
  ASSERT_EQ(listen(listener, 4), 0);
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
  AnalyticsSettings silent = settings("A-EU-0123456789");
  silent.endpoint = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/events";
  // A 60 second service timeout is far longer than kExitBound, so only the exit's own bound can
  // end the wait.
  silent.timeout_seconds = 60;
  auto client = std::make_shared<AnalyticsClient>(silent, curl_analytics_transport());
  auto begun = std::chrono::steady_clock::now();
  client->exit();
  auto took = std::chrono::steady_clock::now() - begun;
  // A 100ms slack below the bound allows for timer granularity in curl and the clock.
  EXPECT_GE(took, AnalyticsClient::kExitBound - 100ms);
  EXPECT_LT(took, AnalyticsClient::kExitBound + 1s);
  // The unanswered send counts as not taken, so "app_exited" remains as the one queued event.
  EXPECT_EQ(client->queued(), 1u) << "app_exited was not taken, so it stays queued";
  close(listener);

  // A send under way in the background holds the exit no longer than the bound either.
  std::promise<void> started;
  auto holding = std::make_shared<AnalyticsClient>(
      settings("A-EU-0123456789"),
      [&started, first = true](const std::string&, const std::string&, const std::string&,
                               std::chrono::milliseconds timeout) mutable {
        if (std::exchange(first, false)) {
          started.set_value();
          std::this_thread::sleep_for(timeout);
        }
        return false;
      });
  holding->track_event("app_started");
  // Exit starts only once the background send is under way and blocking.
  started.get_future().wait();
  begun = std::chrono::steady_clock::now();
  holding->exit(300ms);
  took = std::chrono::steady_clock::now() - begun;
  EXPECT_GE(took, 300ms);
  // 900ms is three times the bound, so an exit that waited for the background send to finish first
  // would fail.
  EXPECT_LT(took, 900ms) << "the exit waited for the send in the background";
  shutdown_framework_runtime();
}

TEST(Analytics, PluginCommandTracksByNameAndExitHookSends) {
  Sent sent;
  auto client = std::make_shared<AnalyticsClient>(settings("A-EU-0123456789"), sent.transport());
  auto plugin = analytics_plugin(client);
  // The plugin's name and its command key "plugin:aptabase|track_event" are what the page would
  // call.
  EXPECT_EQ(plugin.name, "aptabase");
  // The test reads answers right after each call, with the fake app's tasks set to Immediate.
  tavin::testing::FakeApp app(tavin::testing::Tasks::Immediate);
  auto& command = plugin.commands.at("plugin:aptabase|track_event");

  auto bad = std::make_shared<tavin::testing::FakeRequest>("plugin:aptabase|track_event",
                                                           nlohmann::json::object(), app);
  // A request without a name gets exactly one answer, an error.
  command(bad);
  ASSERT_EQ(bad->answers().size(), 1u);
  EXPECT_TRUE(bad->answers()[0].starts_with("err "));

  auto good = std::make_shared<tavin::testing::FakeRequest>(
      "plugin:aptabase|track_event", nlohmann::json{{"name", "folder_opened"}, {"props", nullptr}},
      app);
  command(good);
  EXPECT_EQ(good->answers(), std::vector<std::string>{"ok null"});
  // The plugin's exit hook sends "app_exited" like the client's own exit.
  plugin.on_exit();
  auto names = sent.names_ending_with("app_exited");
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.back(), "app_exited");
  StateStore states;
  plugin.register_state(states);
  // register_state places the very client given to the plugin in the store.
  EXPECT_EQ(states.get<AnalyticsClient>(), client.get());
  shutdown_framework_runtime();
}

}  // namespace
}  // namespace tavin::framework::plugins
