#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>

namespace tavin::framework {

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

 protected:
  virtual void* state_ptr(std::type_index type) = 0;
};

}  // namespace tavin::framework
