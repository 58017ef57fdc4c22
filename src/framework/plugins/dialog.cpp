/*
 * Serves the page's file and message dialogs. Options arrive as JSON and are parsed by the
 * JsonReader specializations. Each command is then answered either from a DialogAnswers list or by
 * the DialogHost, whose callback replies to the held request once the user is done. When
 * DialogAnswers is given it takes precedence, and answers are used up in call order across all
 * dialog commands and the window hook. The page script replaces window.alert and window.confirm
 * with calls to the message and confirm commands.
 */
#include "framework/plugins/dialog.hpp"

#include <fstream>
#include <iostream>

#include "framework/app_handle.hpp"
#include "framework/command_call.hpp"

namespace tavin::framework::plugins {

namespace {

using nlohmann::json;

// An optional field of an options object: absent or null gives nullopt.
template <class T>
std::expected<std::optional<T>, std::string> optional_field(const json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end()) return std::optional<T>{};
  return JsonReader<std::optional<T>>::read(*it);
}

}  // namespace
}  // namespace tavin::framework::plugins

template <>
struct tavin::framework::JsonReader<tavin::framework::plugins::DialogFilter> {
  static std::expected<tavin::framework::plugins::DialogFilter, std::string> read(
      const nlohmann::json& value) {
    // Both name and extensions are read as a record labelled DialogFilter, and any failure in
    // either field is passed on unchanged.
    auto fields = read_record<std::string, std::vector<std::string>>(value, "DialogFilter",
                                                                     {"name", "extensions"});
    if (!fields) return std::unexpected(fields.error());
    return tavin::framework::plugins::DialogFilter{std::get<0>(*fields), std::get<1>(*fields)};
  }
};

template <>
struct tavin::framework::JsonReader<tavin::framework::plugins::FileDialogOptions> {
  static std::expected<tavin::framework::plugins::FileDialogOptions, std::string> read(
      const nlohmann::json& value) {
    using tavin::framework::plugins::optional_field;
    tavin::framework::plugins::FileDialogOptions out;
    // A null options value gives every default: no title or path, files rather than folders, a
    // single choice and no filters.
    if (value.is_null()) return out;
    if (!value.is_object()) return std::unexpected(invalid_type(value, "struct DialogOptions"));
    auto title = optional_field<std::string>(value, "title");
    if (!title) return std::unexpected(title.error());
    auto path = optional_field<std::string>(value, "defaultPath");
    if (!path) return std::unexpected(path.error());
    auto directory = optional_field<bool>(value, "directory");
    if (!directory) return std::unexpected(directory.error());
    auto multiple = optional_field<bool>(value, "multiple");
    if (!multiple) return std::unexpected(multiple.error());
    out.title = *title;
    out.default_path = *path;
    // A missing or null flag counts as false.
    out.directory = directory->value_or(false);
    out.multiple = multiple->value_or(false);
    // filters may be absent or null; any other value that is not an array is refused. One bad
    // filter refuses the whole options object.
    if (auto it = value.find("filters"); it != value.end() && !it->is_null()) {
      if (!it->is_array()) return std::unexpected(invalid_type(*it, "a sequence"));
      for (const auto& f : *it) {
        auto filter = JsonReader<tavin::framework::plugins::DialogFilter>::read(f);
        if (!filter) return std::unexpected(filter.error());
        out.filters.push_back(std::move(*filter));
      }
    }
    return out;
  }
};

namespace tavin::framework::plugins {

std::shared_ptr<DialogAnswers> DialogAnswers::from_file(const std::string& path) {
  std::vector<json> answers;
  std::ifstream in(path);
  // An unreadable file is reported but does not stop anything. The result holds no answers, so
  // every dialog gets the exhausted answer, null.
  if (!in) std::cerr << "tavin: cannot read the dialog answers file " << path << "\n";
  std::string line;
  while (std::getline(in, line)) {
    // Lines holding only whitespace are skipped and do not use up an answer.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    // Parsing without exceptions marks bad input as discarded instead of throwing, so one bad line
    // is skipped while later lines still load.
    json value = json::parse(line, nullptr, false);
    if (value.is_discarded()) {
      std::cerr << "tavin: skipping a dialog answer that is not JSON: " << line << "\n";
      continue;
    }
    answers.push_back(std::move(value));
  }
  return std::make_shared<DialogAnswers>(std::move(answers));
}

json DialogAnswers::next() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Past the last answer every call gives null, which the callers treat as cancel or false.
  if (next_ >= answers_.size()) return nullptr;
  return answers_[next_++];
}

// The replacement alert returns at once and drops any failure. The replacement confirm returns a
// promise that resolves to true only when the reply parses to JSON true. An undefined message
// becomes "" and any other value goes through String.
const char* dialog_page_script() {
  return R"JS((function () {
  var bridge = window.__TAVIN__;
  if (!bridge) return;
  function text(m) { return m === undefined ? "" : String(m); }
  window.alert = function (message) {
    bridge.invoke("plugin:dialog|message", JSON.stringify({ message: text(message) })).catch(function () {});
  };
  window.confirm = function (message) {
    return bridge.invoke("plugin:dialog|confirm", JSON.stringify({ message: text(message) }))
      .then(function (reply) { return JSON.parse(reply) === true; });
  };
})();)JS";
}

namespace {

// Paths from an answer line: a string, a list of strings, or null for cancel.
std::optional<std::vector<std::string>> answered_paths(const json& answer) {
  // A string is one path. An array keeps only its string entries, so ["a", 3, "b"] gives ["a",
  // "b"]. Anything else, such as null, counts as cancel.
  if (answer.is_string()) return std::vector<std::string>{answer.get<std::string>()};
  if (answer.is_array()) {
    std::vector<std::string> out;
    for (const auto& p : answer) {
      if (p.is_string()) out.push_back(p.get<std::string>());
    }
    return out;
  }
  return std::nullopt;
}

json open_reply(const std::optional<std::vector<std::string>>& paths, bool multiple) {
  // Cancel or an empty list replies null. With multiple the whole list is sent back, otherwise
  // only the first path, so ["a", "b"] with multiple false replies "a".
  if (!paths || paths->empty()) return nullptr;
  if (multiple) return *paths;
  return paths->front();
}

}  // namespace

void show_message(const std::shared_ptr<DialogHost>& host,
                  const std::shared_ptr<DialogAnswers>& answers, Window* parent,
                  const MessageDialogOptions& options, std::function<void(bool)> done) {
  // A prepared answer wins over the host. Only JSON true counts as yes, so the null from exhausted
  // answers means false.
  if (answers) {
    json given = answers->next();
    return done(given.is_boolean() && given.get<bool>());
  }
  // With neither source, done still runs, with false, on the calling thread.
  if (!host) return done(false);
  host->message(parent, options, std::move(done));
}

namespace {

struct Dialogs {
  std::shared_ptr<DialogHost> host;
  std::shared_ptr<DialogAnswers> answers;
};

void serve_open(const Dialogs& d, const std::shared_ptr<CommandRequest>& request) {
  CommandCall c(request);
  // options may be absent or null; either one gives the default options.
  auto args = c.args<std::optional<FileDialogOptions>>({"options"});
  if (!args) return;
  FileDialogOptions options = std::get<0>(*args).value_or(FileDialogOptions{});
  if (d.answers) {
    c.reply(CommandResult<json>(open_reply(answered_paths(d.answers->next()), options.multiple)));
    return;
  }
  if (!d.host) return c.reject_with("dialogs are not available");
  // parent may be null when the caller's window is not found.
  Window* parent = request->app().get_window(request->window_label());
  // The callback holds the request, which keeps it alive until the host answers.
  d.host->open(parent, options, [request, multiple = options.multiple](auto paths) {
    CommandCall(request).reply(CommandResult<json>(open_reply(paths, multiple)));
  });
}

void serve_save(const Dialogs& d, const std::shared_ptr<CommandRequest>& request) {
  CommandCall c(request);
  auto args = c.args<std::optional<FileDialogOptions>>({"options"});
  if (!args) return;
  FileDialogOptions options = std::get<0>(*args).value_or(FileDialogOptions{});
  // Save always picks a single file, whatever the page asked for.
  options.directory = false;
  options.multiple = false;
  if (d.answers) {
    // When the answer is a list, save uses its first path.
    c.reply(CommandResult<json>(open_reply(answered_paths(d.answers->next()), false)));
    return;
  }
  if (!d.host) return c.reject_with("dialogs are not available");
  Window* parent = request->app().get_window(request->window_label());
  d.host->save(parent, options, [request](std::optional<std::string> path) {
    json reply = path ? json(*path) : json(nullptr);
    CommandCall(request).reply(CommandResult<json>(reply));
  });
}

void serve_message(const Dialogs& d, const std::shared_ptr<CommandRequest>& request,
                   MessageButtons buttons) {
  CommandCall c(request);
  auto args = c.args<std::string, std::optional<std::string>, std::optional<std::string>,
                     std::optional<std::string>, std::optional<std::string>>(
      {"message", "title", "kind", "okLabel", "cancelLabel"});
  if (!args) return;
  auto& [message, title, kind, ok_label, cancel_label] = *args;
  // kind defaults to "info"; the button labels stay unset when not given.
  MessageDialogOptions options{message,  title,        kind.value_or("info"),
                               ok_label, cancel_label, buttons};
  auto answer = [buttons](bool yes) {
    // message, which has only an Ok button, replies null whatever was pressed; ask and confirm
    // reply with the boolean.
    return buttons == MessageButtons::Ok ? json(nullptr) : json(yes);
  };
  // Checked here because show_message, given neither source, would quietly answer false instead of
  // rejecting.
  if (!d.answers && !d.host) return c.reject_with("dialogs are not available");
  Window* parent = request->app().get_window(request->window_label());
  show_message(d.host, d.answers, parent, options, [request, answer](bool yes) {
    CommandCall(request).reply(CommandResult<json>(answer(yes)));
  });
}

}  // namespace

Plugin dialog_plugin(std::shared_ptr<DialogHost> host, std::shared_ptr<DialogAnswers> answers) {
  Plugin plugin;
  plugin.name = "dialog";
  plugin.page_scripts.push_back(dialog_page_script());
  // The window hook also goes through show_message, so the framework's own prompts take the next
  // prepared answer too.
  plugin.window_hooks.ask = [host, answers](Window& parent, const MessageDialogOptions& options,
                                            std::function<void(bool)> done) {
    show_message(host, answers, &parent, options, std::move(done));
  };
  // Each command holds its own copy of d and shares the host and answers through the shared
  // pointers.
  Dialogs d{std::move(host), std::move(answers)};
  plugin.commands["plugin:dialog|open"] = [d](const auto& r) { serve_open(d, r); };
  plugin.commands["plugin:dialog|save"] = [d](const auto& r) { serve_save(d, r); };
  plugin.commands["plugin:dialog|message"] = [d](const auto& r) {
    serve_message(d, r, MessageButtons::Ok);
  };
  plugin.commands["plugin:dialog|ask"] = [d](const auto& r) {
    serve_message(d, r, MessageButtons::YesNo);
  };
  plugin.commands["plugin:dialog|confirm"] = [d](const auto& r) {
    serve_message(d, r, MessageButtons::OkCancel);
  };
  return plugin;
}

}  // namespace tavin::framework::plugins
