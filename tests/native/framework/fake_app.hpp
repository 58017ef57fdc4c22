/*
 * Test doubles for the framework's AppHandle, Window and CommandRequest interfaces. FakeApp keeps
 * state in a StateStore, records emitted events and runs spawned tasks synchronously. FakeWindow
 * keeps window state in public fields that tests set and inspect, and logs each changing call in
 * ops. FakeRequest holds a name, args and window label and records each resolve or reject as text.
 * FakeApp holds raw window pointers in window_list, and FakeWindow and FakeRequest keep references
 * to an app that must outlive them.
 */
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/app_handle.hpp"
#include "framework/command_request.hpp"
#include "framework/state_store.hpp"
#include "framework/window.hpp"

namespace tavin::framework::testing {

// Stand-ins for the application, its windows and a page call, for tests of code that uses the
// framework without GTK.

// An application handle with managed state and recorded events; tasks run at once.
class FakeApp : public AppHandle {
 public:
  void emit(std::string_view event, const nlohmann::json& payload) override {
    events.emplace_back(std::string(event), payload);
  }
  // Runs the task on the caller's thread before returning, so its effects are visible at once.
  void spawn(std::function<void()> task) override { task(); }
  std::vector<Window*> windows() override { return window_list; }
  void set_new_window_icon(RgbaImage icon) override { new_window_icon = std::move(icon); }
  // Linear search by exact label; returns nullptr when no listed window matches.
  Window* get_window(std::string_view label) override {
    for (auto* w : window_list) {
      if (w->label() == label) return w;
    }
    return nullptr;
  }

  StateStore states;
  std::vector<std::pair<std::string, nlohmann::json>> events;
  std::vector<Window*> window_list;
  std::optional<RgbaImage> new_window_icon;

 protected:
  // Throws std::out_of_range for a type never managed, instead of handing back a null pointer.
  void* state_ptr(std::type_index type) override {
    void* p = states.get(type);
    if (!p) throw std::out_of_range("no state");
    return p;
  }
};

// A window that keeps its state in fields; `fail` makes every operation fail with that text.
class FakeWindow : public Window {
 public:
  FakeWindow(AppHandle& app, std::string label) : app_(app), label_(std::move(label)) {}
  const std::string& label() const override { return label_; }
  AppHandle& app() override { return app_; }

  // Returns the stored value, or the fail text as the error when fail is set.
  template <class T>
  WindowResult<T> give(T value) {
    if (fail) return std::unexpected(*fail);
    return value;
  }
  // Logs op before checking fail, so ops also lists failed calls; setters change their fields
  // before calling this, so a failing setter still alters the fake's state.
  WindowResult<void> done(const char* op) {
    ops.emplace_back(op);
    if (fail) return std::unexpected(*fail);
    return {};
  }
  WindowResult<double> scale_factor() override { return give(scale); }
  WindowResult<PhysicalSize> inner_size() override { return give(size); }
  // Stores a physical size, logical times scale truncated: 400.5 x 300 at scale 2 becomes 801 x
  // 600.
  WindowResult<void> set_inner_size(LogicalSize s) override {
    size = {static_cast<std::uint32_t>(s.width * scale),
            static_cast<std::uint32_t>(s.height * scale)};
    return done("set_inner_size");
  }
  WindowResult<PhysicalPosition> outer_position() override { return give(position); }
  WindowResult<void> set_min_inner_size(LogicalSize s) override {
    min_size = s;
    return done("set_min_inner_size");
  }
  WindowResult<bool> is_maximized() override { return give(maximized); }
  WindowResult<bool> is_visible() override { return give(visible); }
  WindowResult<void> center() override { return done("center"); }
  WindowResult<void> maximize() override {
    maximized = true;
    return done("maximize");
  }
  WindowResult<void> unmaximize() override {
    maximized = false;
    return done("unmaximize");
  }
  WindowResult<void> minimize() override { return done("minimize"); }
  WindowResult<void> show() override {
    visible = true;
    return done("show");
  }
  WindowResult<void> hide() override {
    visible = false;
    return done("hide");
  }
  WindowResult<void> set_focus() override { return done("set_focus"); }
  WindowResult<void> set_title(std::string_view) override { return done("set_title"); }
  WindowResult<void> close() override { return done("close"); }
  WindowResult<void> start_dragging() override { return done("start_dragging"); }
  WindowResult<void> set_icon(const RgbaImage& i) override {
    icon = i;
    return done("set_icon");
  }
  void emit(std::string_view event, const nlohmann::json& payload) override {
    events.emplace_back(std::string(event), payload);
  }

  double scale = 1.0;
  // Starting physical size; with scale 1, logical and physical sizes agree until a test changes
  // scale.
  PhysicalSize size{520, 800};
  PhysicalPosition position{};
  LogicalSize min_size{};
  bool maximized = false;
  bool visible = false;
  std::optional<RgbaImage> icon;
  std::optional<std::string> fail;
  // Names of the changing calls made, in order.
  std::vector<std::string> ops;
  std::vector<std::pair<std::string, nlohmann::json>> events;

 private:
  AppHandle& app_;
  std::string label_;
};

// A request that records its one answer.
class FakeRequest : public CommandRequest {
 public:
  // The window label defaults to main.
  FakeRequest(AppHandle& app, std::string name, nlohmann::json args, std::string label = "main")
      : app_(app), name_(std::move(name)), args_(std::move(args)), label_(std::move(label)) {}
  std::string_view name() const override { return name_; }
  std::string_view window_label() const override { return label_; }
  const nlohmann::json& args() const override { return args_; }
  bool raw_bytes() const override { return false; }
  AppHandle& app() override { return app_; }
  // Answers are stored with an ok or err prefix, so a test can check both the outcome and its text
  // and count the answers.
  void resolve(std::string text) override { answers.push_back("ok " + text); }
  void reject(std::string text) override { answers.push_back("err " + text); }

  std::vector<std::string> answers;

 private:
  AppHandle& app_;
  std::string name_;
  nlohmann::json args_;
  std::string label_;
};

}  // namespace tavin::framework::testing
