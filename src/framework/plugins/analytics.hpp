#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "framework/plugin.hpp"

namespace tavin::framework::plugins {

struct AnalyticsSettings {
  std::string app_key;   // empty: the client records and sends nothing
  std::string endpoint;  // the service's events address; empty: nothing is sent
  std::string app_version;
  unsigned timeout_seconds = 10;  // of a send in the background
};

// Sends one batch (a JSON array) of events, giving up after `timeout`; true when the service
// took it.
using AnalyticsTransport =
    std::function<bool(const std::string& endpoint, const std::string& app_key,
                       const std::string& body, std::chrono::milliseconds timeout)>;

// The usage-analytics client: records named events with optional properties and sends them in
// the background. Only the exit waits for a send, and for a short while at most.
class AnalyticsClient : public std::enable_shared_from_this<AnalyticsClient> {
 public:
  AnalyticsClient(AnalyticsSettings settings, AnalyticsTransport transport);

  bool enabled() const { return !settings_.app_key.empty() && !settings_.endpoint.empty(); }
  // Queues the event and sends the queue on the framework runtime (on the calling thread when
  // the client is not owned by a shared_ptr).
  void track_event(std::string name, std::optional<nlohmann::json> props = std::nullopt);
  // Queues "app_exited" and sends it with the rest of the queue on the calling thread, giving
  // up after `bound` (a send under way in the background counts against it): the process ends
  // right after, so nothing of the send may be left running.
  void exit(std::chrono::milliseconds bound = kExitBound);

  static constexpr std::chrono::milliseconds kExitBound{2000};
  // Sends what is queued on the calling thread; failed batches stay queued.
  void flush();

  std::size_t queued() const;

 private:
  void record(std::string name, std::optional<nlohmann::json> props);
  // Sends the queue if the send lock is had by `deadline`, giving the service until then.
  void send_until(std::chrono::steady_clock::time_point deadline);

  AnalyticsSettings settings_;
  AnalyticsTransport transport_;
  std::string session_id_;
  mutable std::mutex mutex_;
  // One send at a time; a flag under a plain mutex rather than a timed mutex, whose timed lock
  // the thread checker cannot follow.
  std::mutex send_mutex_;
  std::condition_variable send_done_;
  bool sending_ = false;
  std::vector<nlohmann::json> queue_;
};

// The HTTP sender over libcurl.
AnalyticsTransport curl_analytics_transport();

// The plugin "aptabase": the command "plugin:aptabase|track_event" {name, props?} and the client
// as managed state; it sends "app_exited" and its queue when the event loop ends.
Plugin analytics_plugin(std::shared_ptr<AnalyticsClient> client);

}  // namespace tavin::framework::plugins
