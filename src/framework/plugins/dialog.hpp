#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "framework/plugin.hpp"
#include "framework/window_hooks.hpp"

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

// The dialog plugin: open {options}, save {options}, message / ask / confirm {message, title?,
// kind?, okLabel?, cancelLabel?}. With `answers` set, no dialog is shown and the answers are
// used instead. It asks the windows' own questions (WindowHooks::ask) the same way. Its page
// script turns `alert` into a message dialog and `confirm` into an asynchronous confirm dialog.
Plugin dialog_plugin(std::shared_ptr<DialogHost> host, std::shared_ptr<DialogAnswers> answers);

const char* dialog_page_script();

}  // namespace tavin::framework::plugins
