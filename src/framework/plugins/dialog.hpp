#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "framework/plugin.hpp"

namespace tavin::framework {
class Window;
}

namespace tavin::framework::plugins {

struct DialogFilter {
  std::string name;
  std::vector<std::string> extensions;
};

struct FileDialogOptions {
  std::optional<std::string> title;
  std::vector<DialogFilter> filters;
  std::optional<std::string> default_path;
  bool directory = false;
  bool multiple = false;
};

enum class MessageButtons { Ok, OkCancel, YesNo };

struct MessageDialogOptions {
  std::string message;
  std::optional<std::string> title;
  std::string kind = "info";  // info, warning, error
  std::optional<std::string> ok_label;
  std::optional<std::string> cancel_label;
  MessageButtons buttons = MessageButtons::Ok;
  bool ok_by_default = false;  // Enter answers OK or Yes; else it takes the focused first button
};

// The native dialogs, shown on the main thread over the calling window; each answers through its
// callback once the dialog has closed.
class DialogHost {
 public:
  virtual ~DialogHost() = default;
  // The chosen paths; nullopt when cancelled.
  virtual void open(Window* parent, const FileDialogOptions& options,
                    std::function<void(std::optional<std::vector<std::string>>)> done) = 0;
  virtual void save(Window* parent, const FileDialogOptions& options,
                    std::function<void(std::optional<std::string>)> done) = 0;
  // True for OK or Yes.
  virtual void message(Window* parent, const MessageDialogOptions& options,
                       std::function<void(bool)> done) = 0;
};

// Answers for the dialogs in automated runs: one JSON value a line, taken in the order the
// dialogs open (a path or a list of paths for open and save, null for cancel, true or false for
// ask and confirm, anything for a message). Past the last line every dialog is cancelled.
class DialogAnswers {
 public:
  static std::shared_ptr<DialogAnswers> from_file(const std::string& path);
  explicit DialogAnswers(std::vector<nlohmann::json> answers) : answers_(std::move(answers)) {}
  nlohmann::json next();

 private:
  std::mutex mutex_;
  std::vector<nlohmann::json> answers_;
  std::size_t next_ = 0;
};

// Shows a message dialog over `parent` (none: on its own), or with `answers` set takes the next
// answer instead; `done` gets true for OK or Yes (an answer of true).
void show_message(const std::shared_ptr<DialogHost>& host,
                  const std::shared_ptr<DialogAnswers>& answers, Window* parent,
                  const MessageDialogOptions& options, std::function<void(bool)> done);

// The dialogs the framework itself shows (a window that stopped answering, say): managed by the
// dialog plugin, answered like the page's in automated runs.
struct NativeDialogs {
  std::shared_ptr<DialogHost> host;
  std::shared_ptr<DialogAnswers> answers;
  void message(Window* parent, const MessageDialogOptions& options,
               std::function<void(bool)> done) const {
    show_message(host, answers, parent, options, std::move(done));
  }
};

// The dialog plugin: open {options}, save {options}, message / ask / confirm {message, title?,
// kind?, okLabel?, cancelLabel?}. With `answers` set, no dialog is shown and the answers are
// used instead. It manages NativeDialogs. Its page script turns `alert` into a message dialog and
// `confirm` into an asynchronous confirm dialog.
Plugin dialog_plugin(std::shared_ptr<DialogHost> host, std::shared_ptr<DialogAnswers> answers);

const char* dialog_page_script();

}  // namespace tavin::framework::plugins
