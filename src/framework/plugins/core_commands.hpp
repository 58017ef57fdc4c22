#pragma once

#include <mutex>
#include <set>
#include <string>

#include "framework/plugin.hpp"
#include "framework/window.hpp"
#include "framework/window_hooks.hpp"

namespace tavin::framework::plugins {

// The windows whose pages take close requests made by the system themselves: such a window
// stays open until its page closes it (or fails to answer in time).
class PageCloseRequests {
 public:
  void set(const std::string& label, bool wanted);
  bool wanted(const std::string& label);

 private:
  std::mutex mutex_;
  std::set<std::string> labels_;
};

// Window events sent to a window's own page.
inline constexpr const char* kResizedEvent = "tavin://resize";
inline constexpr const char* kMovedEvent = "tavin://move";

// The window-event listener that hands a window's resize and move events to its own page.
void forward_window_event(Window& window, const WindowEvent& event);

// The framework's own command namespaces that the page uses: window (control of a window given
// by its label, the calling one by default), webview (create_webview_window), event (emit,
// emit_to, listen, unlisten) and app (version, name, identifier). It manages PageCloseRequests
// and answers, from them, whether a window's page takes close requests (kCloseRequestedEvent).
Plugin core_plugin();

}  // namespace tavin::framework::plugins
