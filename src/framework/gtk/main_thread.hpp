#pragma once

#include <functional>
#include <string_view>

namespace tavin::framework::gtk {

// Runs `task` on the main loop's thread: at once when called there, else as soon as the loop
// gets to it. WebKit and GTK are used from the main thread only.
void run_on_main(std::function<void()> task);

// Marks the calling thread as the main thread (once, before the loop runs).
void mark_main_thread();
bool on_main_thread();

// Reports a failure that escaped a handler on the main thread and ends the process with 101.
[[noreturn]] void fatal(std::string_view message);

// Runs a GTK callback body; any failure that escapes it ends the process through fatal().
template <class F>
auto guarded(F&& body) noexcept -> decltype(body()) {
  try {
    return body();
  } catch (const std::exception& e) {
    fatal(e.what());
  } catch (...) {
    fatal("unknown failure");
  }
}

}  // namespace tavin::framework::gtk
