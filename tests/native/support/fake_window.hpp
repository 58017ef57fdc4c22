#pragma once

#include <string>
#include <vector>

#include "framework/window.hpp"

namespace tavin::testing {

// A window that records the operations made on it and keeps a simple model of its geometry.
class FakeWindow : public framework::Window {
 public:
  FakeWindow(framework::AppHandle& app, std::string label) : app_(app), label_(std::move(label)) {}

  const std::string& label() const override { return label_; }
  framework::AppHandle& app() override { return app_; }

  framework::WindowResult<double> scale_factor() override { return op("scale_factor", scale); }
  framework::WindowResult<framework::PhysicalSize> inner_size() override {
    return op("inner_size", size);
  }
  framework::WindowResult<void> set_inner_size(framework::LogicalSize s) override {
    if (auto f = fail("set_inner_size")) return *f;
    calls.push_back("set_inner_size " + num(s.width) + "x" + num(s.height));
    double w = std::max(s.width, min.width), h = std::max(s.height, min.height);
    size = {static_cast<std::uint32_t>(w * scale + 0.5),
            static_cast<std::uint32_t>(h * scale + 0.5)};
    return {};
  }
  framework::WindowResult<framework::PhysicalPosition> outer_position() override {
    return op("outer_position", position);
  }
  framework::WindowResult<void> set_min_inner_size(framework::LogicalSize s) override {
    if (auto f = fail("set_min_inner_size")) return *f;
    calls.push_back("set_min_inner_size " + num(s.width) + "x" + num(s.height));
    min = s;
    size.width = std::max(size.width, static_cast<std::uint32_t>(s.width * scale + 0.5));
    size.height = std::max(size.height, static_cast<std::uint32_t>(s.height * scale + 0.5));
    return {};
  }
  framework::WindowResult<bool> is_maximized() override { return op("is_maximized", maximized); }
  framework::WindowResult<bool> is_visible() override { return op("is_visible", visible); }
  framework::WindowResult<void> center() override { return act("center"); }
  framework::WindowResult<void> maximize() override {
    auto r = act("maximize");
    if (r) maximized = true;
    return r;
  }
  framework::WindowResult<void> unmaximize() override {
    auto r = act("unmaximize");
    if (r) maximized = false;
    return r;
  }
  framework::WindowResult<void> minimize() override { return act("minimize"); }
  framework::WindowResult<void> show() override { return act("show"); }
  framework::WindowResult<void> hide() override { return act("hide"); }
  framework::WindowResult<void> set_focus() override { return act("set_focus"); }
  framework::WindowResult<void> set_title(std::string_view) override { return act("set_title"); }
  framework::WindowResult<void> close() override { return act("close"); }
  framework::WindowResult<void> start_dragging() override { return act("start_dragging"); }
  framework::WindowResult<void> set_icon(const framework::RgbaImage&) override {
    return act("set_icon");
  }
  void emit(std::string_view event, const nlohmann::json& payload) override {
    events.emplace_back(std::string(event), payload);
  }

  double scale = 1.0;
  framework::PhysicalSize size{520, 800};
  framework::PhysicalPosition position{0, 0};
  framework::LogicalSize min{0, 0};
  bool maximized = false;
  bool visible = false;
  std::string failing;  // the operation that fails, with the text "FAILING failed"
  std::vector<std::string> calls;
  std::vector<std::pair<std::string, nlohmann::json>> events;

 private:
  static std::string num(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  }
  std::optional<framework::WindowResult<void>> fail(const std::string& name) {
    if (failing != name) return std::nullopt;
    calls.push_back(name + " (failed)");
    return framework::WindowResult<void>(std::unexpected(name + " failed"));
  }
  template <class T>
  framework::WindowResult<T> op(const std::string& name, T value) {
    if (failing == name) {
      calls.push_back(name + " (failed)");
      return std::unexpected(name + " failed");
    }
    calls.push_back(name);
    return value;
  }
  framework::WindowResult<void> act(const std::string& name) {
    if (auto f = fail(name)) return *f;
    calls.push_back(name);
    return {};
  }

  framework::AppHandle& app_;
  std::string label_;
};

}  // namespace tavin::testing
