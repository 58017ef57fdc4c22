#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/window.hpp"
#include "tests/native/support/fake_app.hpp"

namespace tavin::testing {

// Which operations of a FakeWindow fail, and with what text.
struct FailurePlan {
  std::string only;                  // just this operation, with the text "ONLY failed"
  std::optional<std::string> every;  // every operation, with this text

  // every takes precedence over only, and an empty only matches no operation.
  std::optional<std::string> text_for(std::string_view op) const {
    if (every) return every;
    if (!only.empty() && op == only) return only + " failed";
    return std::nullopt;
  }
};

// A window that records every operation made on it ("NAME", "NAME (failed)", the setters with
// their size) and keeps a simple model of its geometry and state.
class FakeWindow : public framework::Window {
 public:
  FakeWindow(framework::AppHandle& app, std::string label) : app_(app), label_(std::move(label)) {}

  const std::string& label() const override { return label_; }
  framework::AppHandle& app() override { return app_; }

  framework::WindowResult<double> scale_factor() override { return give("scale_factor", scale); }
  framework::WindowResult<framework::PhysicalSize> inner_size() override {
    return give("inner_size", size);
  }
  framework::WindowResult<void> set_inner_size(framework::LogicalSize s) override {
    return act("set_inner_size", size_text(s), [&] {
      // Each side is clamped to the logical minimum before scaling. With min 800 and scale 1.25, a
      // width of 700 becomes 800·1.25 = 1000 physical pixels.
      size = {physical(std::max(s.width, min.width)), physical(std::max(s.height, min.height))};
    });
  }
  framework::WindowResult<framework::PhysicalPosition> outer_position() override {
    return give("outer_position", position);
  }
  framework::WindowResult<void> set_min_inner_size(framework::LogicalSize s) override {
    return act("set_min_inner_size", size_text(s), [&] {
      min = s;
      // A new minimum only ever grows the current size. Starting at 520x800 with scale 1, a
      // minimum of 800x600 gives 800x800.
      size = {std::max(size.width, physical(s.width)), std::max(size.height, physical(s.height))};
    });
  }
  framework::WindowResult<bool> is_maximized() override { return give("is_maximized", maximized); }
  framework::WindowResult<bool> is_visible() override { return give("is_visible", visible); }
  // Only recorded; position is not changed.
  framework::WindowResult<void> center() override { return act("center"); }
  framework::WindowResult<void> maximize() override {
    return act("maximize", "", [&] { maximized = true; });
  }
  framework::WindowResult<void> unmaximize() override {
    return act("unmaximize", "", [&] { maximized = false; });
  }
  framework::WindowResult<void> minimize() override { return act("minimize"); }
  framework::WindowResult<void> show() override {
    return act("show", "", [&] { visible = true; });
  }
  framework::WindowResult<void> hide() override {
    return act("hide", "", [&] { visible = false; });
  }
  framework::WindowResult<void> set_focus() override { return act("set_focus"); }
  framework::WindowResult<void> set_title(std::string_view) override { return act("set_title"); }
  framework::WindowResult<void> close() override { return act("close"); }
  framework::WindowResult<void> start_dragging() override { return act("start_dragging"); }
  framework::WindowResult<void> set_icon(const framework::RgbaImage& i) override {
    return act("set_icon", "", [&] { icon = i; });
  }
  framework::WindowResult<framework::ScreenRect> work_area() override {
    return give("work_area", area);
  }
  void emit(std::string_view event, const nlohmann::json& payload) override {
    // Events are kept here, separately from those sent through the app.
    events.push_back({std::string(event), payload});
  }

  double scale = 1.0;
  // The starting physical size; the minimum is 0x0, so nothing clamps until a minimum is set.
  framework::PhysicalSize size{520, 800};
  framework::PhysicalPosition position{0, 0};
  framework::ScreenRect area{0, 0, 1920, 1080};
  framework::LogicalSize min{0, 0};
  bool maximized = false;
  bool visible = false;
  std::optional<framework::RgbaImage> icon;
  FailurePlan fails;
  std::vector<std::string> calls;
  std::vector<Event> events;

 private:
  // std::to_string writes six decimals, for example "650.500000". Trimming the zeros gives
  // "650.5", and "800.000000" becomes "800." and then "800".
  static std::string num(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  }
  static std::string size_text(framework::LogicalSize s) {
    return " " + num(s.width) + "x" + num(s.height);
  }
  std::uint32_t physical(double logical) const {
    // Adding 0.5 before truncating rounds half up for non-negative values. For example,
    // 667.333…·1.5 = 1001.0 gives 1001.
    return static_cast<std::uint32_t>(logical * scale + 0.5);
  }
  template <class T>
  framework::WindowResult<T> give(const std::string& name, T value) {
    // The failure is checked before recording, so a failed read logs "NAME (failed)" instead of
    // its name.
    if (auto text = fails.text_for(name)) {
      calls.push_back(name + " (failed)");
      return std::unexpected(*text);
    }
    calls.push_back(name);
    return value;
  }
  // Records the operation (with `detail` when it succeeds) and makes the change, unless the plan
  // makes it fail.
  framework::WindowResult<void> act(const std::string& name, const std::string& detail = "",
                                    const std::function<void()>& change = {}) {
    if (auto text = fails.text_for(name)) {
      calls.push_back(name + " (failed)");
      return std::unexpected(*text);
    }
    // The detail, such as " 800x600", is logged only when the operation succeeds.
    calls.push_back(name + detail);
    if (change) change();
    return {};
  }

  framework::AppHandle& app_;
  std::string label_;
};

}  // namespace tavin::testing
