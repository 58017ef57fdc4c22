/*
 * Collects analytics events in a queue and posts them as one JSON array through a replaceable
 * transport, by default a libcurl POST. record builds events and pushes them under mutex_.
 * send_until takes the whole queue; sending_, send_mutex_ and send_done_ let only one send run at
 * a time, and later callers wait until their deadline. track_event queues and then flushes on the
 * framework runtime, exit sends a final event within a bound, and analytics_plugin wires the
 * client to the track_event command, the state store and exit.
 */
#include "framework/plugins/analytics.hpp"

#include <curl/curl.h>
#include <sys/utsname.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>

#include "framework/builder.hpp"
#include "framework/runtime.hpp"

namespace tavin::framework::plugins {
namespace {

std::string iso_timestamp() {
  auto now = std::chrono::system_clock::now();
  auto secs = std::chrono::system_clock::to_time_t(now);
  // Milliseconds past the whole second, printed after the UTC time.
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
  std::tm tm{};
  gmtime_r(&secs, &tm);
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                static_cast<int>(ms.count()));
  return buf;
}

std::string new_session_id() {
  auto secs = std::chrono::duration_cast<std::chrono::seconds>(
                  std::chrono::system_clock::now().time_since_epoch())
                  .count();
  std::random_device rd;
  std::uniform_int_distribution<unsigned> digits(0, 99999999);
  char buf[32];
  // Seconds since the epoch followed by eight zero-padded random digits, e.g. 42 seconds and a
  // draw of 7 give "4200000007".
  std::snprintf(buf, sizeof buf, "%lld%08u", static_cast<long long>(secs), digits(rd));
  return buf;
}

nlohmann::json system_props(const std::string& app_version) {
  utsname uts{};
  // The version is empty when uname fails.
  std::string os_version = uname(&uts) == 0 ? uts.release : "";
  return {{"isDebug", false},  {"osName", "Linux"},         {"osVersion", os_version},
          {"locale", "en-US"}, {"appVersion", app_version}, {"sdkVersion", "tavin@" + app_version}};
}

}  // namespace

AnalyticsClient::AnalyticsClient(AnalyticsSettings settings, AnalyticsTransport transport)
    : settings_(std::move(settings)),
      transport_(std::move(transport)),
      session_id_(new_session_id()) {}

void AnalyticsClient::record(std::string name, std::optional<nlohmann::json> props) {
  // The event is built before the lock is taken, so only the push is serialized.
  nlohmann::json event = {{"timestamp", iso_timestamp()},
                          {"sessionId", session_id_},
                          {"eventName", std::move(name)},
                          {"systemProps", system_props(settings_.app_version)},
                          {"props", props ? std::move(*props) : nlohmann::json(nullptr)}};
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(event));
}

void AnalyticsClient::track_event(std::string name, std::optional<nlohmann::json> props) {
  if (!enabled()) return;
  record(std::move(name), std::move(props));
  // weak_from_this is empty when no shared_ptr owns the client; then the flush runs at once on the
  // calling thread.
  std::weak_ptr<AnalyticsClient> self = weak_from_this();
  if (self.expired()) {
    flush();
    return;
  }
  // The task holds only a weak pointer, so a queued flush neither keeps the client alive nor runs
  // after it is destroyed.
  framework_runtime().spawn([self] {
    if (auto client = self.lock()) client->flush();
  });
}

void AnalyticsClient::exit(std::chrono::milliseconds bound) {
  if (!enabled()) return;
  record("app_exited", std::nullopt);
  send_until(std::chrono::steady_clock::now() + bound);
}

void AnalyticsClient::flush() {
  send_until(std::chrono::steady_clock::now() + std::chrono::seconds(settings_.timeout_seconds));
}

void AnalyticsClient::send_until(std::chrono::steady_clock::time_point deadline) {
  if (!enabled() || !transport_) return;
  {
    std::unique_lock lock(send_mutex_);
    // Waits for a running send to finish; if the deadline passes first it returns without sending,
    // leaving the events queued.
    if (!send_done_.wait_until(lock, deadline, [this] { return !sending_; })) return;
    sending_ = true;
  }
  // Clears sending_ and wakes waiters on every return below, including an exception from the
  // transport.
  struct Release {
    AnalyticsClient* client;
    ~Release() {
      {
        std::lock_guard lock(client->send_mutex_);
        client->sending_ = false;
      }
      client->send_done_.notify_all();
    }
  } release{this};
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  if (left <= std::chrono::milliseconds(0)) return;
  std::vector<nlohmann::json> batch;
  {
    std::lock_guard lock(mutex_);
    // Takes every queued event; events recorded during the send go into the emptied queue behind
    // it.
    batch.swap(queue_);
  }
  if (batch.empty()) return;
  nlohmann::json body(std::move(batch));
  if (!transport_(settings_.endpoint, settings_.app_key,
                  body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), left)) {
    std::lock_guard lock(mutex_);
    // A failed batch goes back ahead of events queued meanwhile, keeping their order for the next
    // send.
    queue_.insert(queue_.begin(), body.begin(), body.end());
  }
}

std::size_t AnalyticsClient::queued() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

AnalyticsTransport curl_analytics_transport() {
  return [](const std::string& endpoint, const std::string& app_key, const std::string& body,
            std::chrono::milliseconds timeout) {
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Content-Type: application/json");
    headers = curl_slist_append(headers, ("App-Key: " + app_key).c_str());
    curl_easy_setopt(curl, CURLOPT_URL, endpoint.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // POSTFIELDS does not copy the body; body outlives curl_easy_perform here.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    // The whole request, name lookup included (without signals the lookup runs on a thread of
    // curl's, which the time-out also bounds); 0 would mean no limit.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS,
                     std::max<long>(1, static_cast<long>(timeout.count())));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Accepts and discards the reply body; returning fewer bytes than given would make curl abort
    // the transfer.
    curl_easy_setopt(
        curl, CURLOPT_WRITEFUNCTION,
        +[](char*, size_t size, size_t n, void*) -> size_t { return size * n; });
    CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    // Success needs a finished transfer and a 2xx status from the server.
    return rc == CURLE_OK && status >= 200 && status < 300;
  };
}

Plugin analytics_plugin(std::shared_ptr<AnalyticsClient> client) {
  Plugin plugin;
  plugin.name = "aptabase";
  plugin.commands["plugin:aptabase|track_event"] =
      [client](const std::shared_ptr<CommandRequest>& request) {
        const auto& args = request->args();
        auto name = args.is_object() ? args.find("name") : args.end();
        // Rejects unless args is an object holding a string name.
        if (!args.is_object() || name == args.end() || !name->is_string()) {
          request->reject(
              json_text("invalid args `name` for command `track_event`: command "
                        "track_event missing required key name"));
          return;
        }
        std::optional<nlohmann::json> props;
        // A null props is treated as absent.
        if (auto p = args.find("props"); p != args.end() && !p->is_null()) props = *p;
        client->track_event(name->get<std::string>(), std::move(props));
        // Resolves once the event is queued; the send itself happens later on the runtime.
        request->resolve("null");
      };
  plugin.register_state = [client](StateStore& states) { states.manage(client); };
  plugin.on_exit = [client] { client->exit(); };
  return plugin;
}

}  // namespace tavin::framework::plugins
