#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <typeindex>
#include <vector>

#include "framework/app_context.hpp"
#include "framework/app_handle.hpp"
#include "framework/command_request.hpp"

namespace tavin::testing {

// An application handle whose tasks run on threads of their own and whose events are recorded.
class FakeApp : public framework::AppHandle {
 public:
  ~FakeApp() override {
    for (auto& t : tasks_) t.join();
  }
  void emit(std::string_view event, const nlohmann::json& payload) override {
    std::lock_guard<std::mutex> lock(mutex_);
    events.emplace_back(std::string(event), payload);
  }
  void spawn(std::function<void()> task) override { tasks_.emplace_back(std::move(task)); }

  template <class T>
  void manage(std::shared_ptr<T> state) {
    states_[std::type_index(typeid(T))] = std::move(state);
  }

  framework::Window* get_window(std::string_view label) override {
    auto it = windows_by_label.find(std::string(label));
    return it == windows_by_label.end() ? nullptr : it->second;
  }

  std::vector<framework::Window*> windows() override {
    std::vector<framework::Window*> out;
    for (auto& [label, w] : windows_by_label) out.push_back(w);
    return out;
  }
  std::expected<framework::Window*, std::string> create_window(
      const framework::WindowSpec& spec) override {
    if (windows_by_label.count(spec.label)) {
      return std::unexpected("a window with label `" + spec.label + "` already exists");
    }
    created.push_back(spec);
    return nullptr;
  }
  const framework::AppContext* context() const override { return context_ ? &*context_ : nullptr; }

  std::vector<std::pair<std::string, nlohmann::json>> events;
  std::map<std::string, framework::Window*> windows_by_label;
  std::vector<framework::WindowSpec> created;
  std::optional<framework::AppContext> context_;

 protected:
  void* state_ptr(std::type_index type) override {
    auto it = states_.find(type);
    if (it == states_.end()) throw std::out_of_range("state not managed");
    return it->second.get();
  }

 private:
  std::mutex mutex_;
  std::vector<std::thread> tasks_;
  std::map<std::type_index, std::shared_ptr<void>> states_;
};

struct Reply {
  bool ok;
  std::string json;  // the JSON text sent
};

class FakeRequest : public framework::CommandRequest {
 public:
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

  int answers() {
    std::lock_guard<std::mutex> lock(mutex_);
    return answers_;
  }
  // The first answer, waiting up to `timeout` for it.
  std::optional<Reply> wait(std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, timeout, [this] { return answers_ > 0; });
    return reply_;
  }

 private:
  void answer(bool ok, std::string json) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (answers_++ == 0) reply_ = Reply{ok, std::move(json)};
    changed_.notify_all();
  }

  std::string name_, label_;
  nlohmann::json args_;
  bool raw_;
  framework::AppHandle& app_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int answers_ = 0;
  std::optional<Reply> reply_;
};

}  // namespace tavin::testing
