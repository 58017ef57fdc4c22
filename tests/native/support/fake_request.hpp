#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "framework/app_handle.hpp"
#include "framework/command_request.hpp"

namespace tavin::testing {

struct Reply {
  // True for resolve and false for reject.
  bool ok;
  std::string json;  // the JSON text sent
};

// A page call that records every answer, from whichever thread gives it.
class FakeRequest : public framework::CommandRequest {
 public:
  // By default the call comes from the "main" window and asks for a JSON reply rather than raw
  // bytes.
  FakeRequest(std::string name, nlohmann::json args, framework::AppHandle& app, bool raw = false,
              std::string label = "main")
      : name_(std::move(name)),
        label_(std::move(label)),
        args_(std::move(args)),
        raw_(raw),
        app_(app) {}

  std::string_view name() const override { return name_; }
  std::string_view window_label() const override { return label_; }
  const nlohmann::json& args() const override { return args_; }
  bool raw_bytes() const override { return raw_; }
  framework::AppHandle& app() override { return app_; }
  void resolve(std::string json_text) override { answer(true, std::move(json_text)); }
  void reject(std::string json_text) override { answer(false, std::move(json_text)); }

  // Every answer so far, as "ok TEXT" or "err TEXT".
  std::vector<std::string> answers() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out;
    for (const auto& r : replies_) out.push_back((r.ok ? "ok " : "err ") + r.json);
    return out;
  }
  // The first answer, waiting up to `timeout` for it.
  std::optional<Reply> wait(std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Returns as soon as any answer exists, or when the timeout passes.
    changed_.wait_for(lock, timeout, [this] { return !replies_.empty(); });
    if (replies_.empty()) return std::nullopt;
    // Only a copy of the first answer is returned; later ones are visible only through answers().
    return replies_.front();
  }

 private:
  void answer(bool ok, std::string json) {
    std::lock_guard<std::mutex> lock(mutex_);
    replies_.push_back(Reply{ok, std::move(json)});
    changed_.notify_all();
  }

  std::string name_, label_;
  nlohmann::json args_;
  bool raw_;
  // Held by reference, so the app must outlive the request.
  framework::AppHandle& app_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Reply> replies_;
};

}  // namespace tavin::testing
