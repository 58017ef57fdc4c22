#pragma once

#include <expected>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "framework/window.hpp"
#include "framework/window_spec.hpp"

namespace tavin::framework {

struct AppContext;

// What command bodies may reach of the running application. The GTK application and the
// command driver both implement it, so bodies never see GTK.
class AppHandle {
 public:
  virtual ~AppHandle() = default;

  // Sends an event to every window's page. Safe from any thread: the implementation hands the
  // work to the main loop.
  virtual void emit(std::string_view event, const nlohmann::json& payload) = 0;

  // Runs a task on the framework's own multi-threaded async runtime (created on first use).
  virtual void spawn(std::function<void()> task) = 0;

  // Managed state registered at start-up, looked up by type. Throws std::out_of_range if absent.
  template <class T>
  T& state() {
    return *static_cast<T*>(state_ptr(std::type_index(typeid(T))));
  }

  // Windows, on the main thread only. A handle without windows (the command driver) finds none.
  // The window with that label, or null.
  virtual Window* get_window(std::string_view label) {
    (void)label;
    return nullptr;
  }
  // Every window that carries a web view, in no particular order.
  virtual std::vector<Window*> windows() { return {}; }
  // Creates a further window with its web view; fails for a label in use.
  virtual std::expected<Window*, std::string> create_window(const WindowSpec& spec) {
    (void)spec;
    return std::unexpected(std::string("windows are not available"));
  }
  // The start-up configuration, or null where there is none.
  virtual const AppContext* context() const { return nullptr; }
  // The icon the windows created from now on get, in place of the default window icon.
  virtual void set_new_window_icon(RgbaImage icon) { (void)icon; }

 protected:
  virtual void* state_ptr(std::type_index type) = 0;
};

}  // namespace tavin::framework
