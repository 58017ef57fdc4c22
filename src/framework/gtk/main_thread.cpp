/*
 * Records the main thread's id in an atomic so any thread can test it; run_on_main runs a task at
 * once there, or boxes it for a one-shot idle source on GLib's default main context.
 */
#include "framework/gtk/main_thread.hpp"

#include <glib.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <thread>

namespace tavin::framework::gtk {

namespace {
// Until mark_main_thread() runs this holds the id of no thread, so on_main_thread() is false on
// every thread.
std::atomic<std::thread::id> main_thread_id{};
}

void mark_main_thread() { main_thread_id = std::this_thread::get_id(); }

bool on_main_thread() { return std::this_thread::get_id() == main_thread_id.load(); }

void run_on_main(std::function<void()> task) {
  if (on_main_thread()) {
    guarded([&] { task(); });
    return;
  }
  // The heap copy outlives this call; the destroy notify deletes it once the callback's
  // G_SOURCE_REMOVE has removed the source after a single run.
  auto* boxed = new std::function<void()>(std::move(task));
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      +[](gpointer data) -> gboolean {
        guarded([&] { (*static_cast<std::function<void()>*>(data))(); });
        return G_SOURCE_REMOVE;
      },
      boxed, +[](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

void fatal(std::string_view message) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
  std::fflush(stderr);
  // Other threads may still run: leave without running static destructors under them.
  std::_Exit(101);
}

}  // namespace tavin::framework::gtk
