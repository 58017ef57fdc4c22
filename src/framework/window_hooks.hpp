#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tavin::framework {

class Window;

enum class MessageButtons { Ok, OkCancel, YesNo };

// A native message or question.
struct MessageDialogOptions {
  std::string message;
  std::optional<std::string> title;
  std::string kind = "info";  // info, warning, error
  std::optional<std::string> ok_label;
  std::optional<std::string> cancel_label;
  MessageButtons buttons = MessageButtons::Ok;
  bool ok_by_default = false;  // Enter answers OK or Yes; else it takes the focused first button
};

// The event the page of a window that takes close requests receives for one.
inline constexpr const char* kCloseRequestedEvent = "tavin://close-requested";

// What a window needs of the application when the system closes it or it must ask the user
// something itself (a page that stopped answering, say). Plugins bring them (Plugin::window_hooks);
// a window never looks into the plugins or their state.
struct WindowHooks {
  // Whether the page of the window labelled so takes close requests made by the system itself:
  // such a window stays open until its page closes it, or fails to answer in time. Unset: none
  // does.
  std::function<bool(const std::string& label)> page_takes_close;
  // Asks natively over `parent`; `done` gets true for OK or Yes. Unset: nothing can ask, and
  // every question is answered no.
  std::function<void(Window& parent, const MessageDialogOptions& options,
                     std::function<void(bool)> done)>
      ask;
};

}  // namespace tavin::framework
