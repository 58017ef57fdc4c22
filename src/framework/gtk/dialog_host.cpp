/*
 * Shows the native file choosers for opening and saving, and GTK message dialogs, each made modal
 * over the calling window's toplevel when one can be found. Every dialog is shown without
 * blocking. Its caller's callback is moved to the heap, passed to the "response" signal handler,
 * and freed there once the answer has been delivered. The dialog itself is released before the
 * callback runs, so a callback that opens another dialog never overlaps with the old one.
 */
#include "framework/gtk/dialog_host.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <filesystem>

#include "framework/gtk/app_window.hpp"
#include "framework/gtk/main_thread.hpp"

namespace tavin::framework::gtk {

namespace {

// Gives null for anything but a live AppWindow that has a view; the dialogs then open with no
// owner. The toplevel is looked up from the view widget and used only if it is a GtkWindow.
GtkWindow* toplevel_of(Window* window) {
  auto* app_window = dynamic_cast<AppWindow*>(window);
  if (app_window == nullptr || !app_window->alive() || app_window->view() == nullptr) {
    return nullptr;
  }
  GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(app_window->view()));
  return GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr;
}

// Each filter gets one glob per extension: "*" stays as it is, and any other extension such as
// "png" becomes "*.png".
void add_filters(GtkFileChooser* chooser, const plugins::FileDialogOptions& options) {
  for (const auto& f : options.filters) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, f.name.c_str());
    for (const auto& ext : f.extensions) {
      std::string pattern = ext == "*" ? "*" : "*." + ext;
      gtk_file_filter_add_pattern(filter, pattern.c_str());
    }
    gtk_file_chooser_add_filter(chooser, filter);
  }
}

// A default path is a folder to start in, a file to preselect, or (for saving) a name.
void apply_default_path(GtkFileChooser* chooser, const plugins::FileDialogOptions& options,
                        bool saving) {
  // A missing or empty default path leaves the chooser at its own starting place.
  if (!options.default_path || options.default_path->empty()) return;
  namespace fs = std::filesystem;
  const std::string& path = *options.default_path;
  std::error_code ec;
  // The error_code overload makes a path that cannot be examined count as "not a directory"
  // instead of throwing.
  if (fs::is_directory(path, ec)) {
    gtk_file_chooser_set_current_folder(chooser, path.c_str());
  } else if (fs::path(path).is_absolute()) {
    std::string parent = fs::path(path).parent_path().string();
    gtk_file_chooser_set_current_folder(chooser, parent.c_str());
    if (saving) {
      gtk_file_chooser_set_current_name(chooser, fs::path(path).filename().c_str());
    } else {
      gtk_file_chooser_set_filename(chooser, path.c_str());
    }
  } else if (saving) {
    gtk_file_chooser_set_current_name(chooser, path.c_str());
  }
}

// Wraps the callback so it can travel through the signal's gpointer. The response handler takes
// ownership of it and deletes it.
struct ChooserDone {
  std::function<void(std::optional<std::vector<std::string>>)> done;
};

GtkFileChooserNative* make_chooser(Window* parent, const plugins::FileDialogOptions& options,
                                   GtkFileChooserAction action, const char* accept) {
  const char* title = options.title ? options.title->c_str() : nullptr;
  GtkFileChooserNative* chooser =
      gtk_file_chooser_native_new(title, toplevel_of(parent), action, accept, "_Cancel");
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
  add_filters(GTK_FILE_CHOOSER(chooser), options);
  return chooser;
}

// Any response other than accept, including cancel, gives nullopt. Accept gives a list, which may
// be empty. Each filename GTK returns is copied and then freed. The unref drops the reference the
// chooser was created with, and this happens before the callback runs.
void run_chooser(GtkFileChooserNative* chooser,
                 std::function<void(std::optional<std::vector<std::string>>)> done) {
  auto* state = new ChooserDone{std::move(done)};
  g_signal_connect(chooser, "response",
                   G_CALLBACK(+[](GtkNativeDialog* dialog, gint response, gpointer data) {
                     guarded([&] {
                       std::unique_ptr<ChooserDone> state(static_cast<ChooserDone*>(data));
                       std::optional<std::vector<std::string>> paths;
                       if (response == GTK_RESPONSE_ACCEPT) {
                         paths.emplace();
                         GSList* files = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(dialog));
                         for (GSList* f = files; f; f = f->next) {
                           paths->push_back(static_cast<char*>(f->data));
                           g_free(f->data);
                         }
                         g_slist_free(files);
                       }
                       g_object_unref(dialog);
                       state->done(std::move(paths));
                     });
                   }),
                   state);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
}

}  // namespace

void GtkDialogHost::open(Window* parent, const plugins::FileDialogOptions& options,
                         std::function<void(std::optional<std::vector<std::string>>)> done) {
  // Folder selection is used when a directory is asked for, otherwise ordinary file opening.
  auto action =
      options.directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN;
  GtkFileChooserNative* chooser = make_chooser(parent, options, action, "_Open");
  gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(chooser), options.multiple);
  apply_default_path(GTK_FILE_CHOOSER(chooser), options, false);
  run_chooser(chooser, std::move(done));
}

void GtkDialogHost::save(Window* parent, const plugins::FileDialogOptions& options,
                         std::function<void(std::optional<std::string>)> done) {
  GtkFileChooserNative* chooser =
      make_chooser(parent, options, GTK_FILE_CHOOSER_ACTION_SAVE, "_Save");
  gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(chooser), TRUE);
  apply_default_path(GTK_FILE_CHOOSER(chooser), options, true);
  // Saving reports only the first chosen path. An accept that returns no files reports nullopt,
  // the same as a cancel.
  run_chooser(chooser, [done = std::move(done)](auto paths) {
    if (paths && !paths->empty()) {
      done(paths->front());
    } else {
      done(std::nullopt);
    }
  });
}

void GtkDialogHost::message(Window* parent, const MessageDialogOptions& options,
                            std::function<void(bool)> done) {
  // "warning" and "error" pick their GTK message types, and any other kind is shown as
  // information. A Yes/No dialog is always shown as a question, whatever its kind.
  GtkMessageType type = options.kind == "warning" ? GTK_MESSAGE_WARNING
                        : options.kind == "error" ? GTK_MESSAGE_ERROR
                                                  : GTK_MESSAGE_INFO;
  if (options.buttons == MessageButtons::YesNo) type = GTK_MESSAGE_QUESTION;
  GtkWindow* owner = toplevel_of(parent);
  GtkWidget* dialog =
      gtk_message_dialog_new(owner, owner ? GTK_DIALOG_MODAL : GTK_DIALOG_DESTROY_WITH_PARENT, type,
                             GTK_BUTTONS_NONE, "%s", options.message.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), options.title ? options.title->c_str() : "Tavin");
  // Buttons appear in the order they are added, so Cancel or No comes before OK or Yes. Default
  // labels use GTK's underscore mnemonics.
  switch (options.buttons) {
    case MessageButtons::Ok:
      gtk_dialog_add_button(GTK_DIALOG(dialog), options.ok_label.value_or("_OK").c_str(),
                            GTK_RESPONSE_OK);
      break;
    case MessageButtons::OkCancel:
      gtk_dialog_add_button(GTK_DIALOG(dialog), options.cancel_label.value_or("_Cancel").c_str(),
                            GTK_RESPONSE_CANCEL);
      gtk_dialog_add_button(GTK_DIALOG(dialog), options.ok_label.value_or("_OK").c_str(),
                            GTK_RESPONSE_OK);
      break;
    case MessageButtons::YesNo:
      gtk_dialog_add_button(GTK_DIALOG(dialog), options.cancel_label.value_or("_No").c_str(),
                            GTK_RESPONSE_NO);
      gtk_dialog_add_button(GTK_DIALOG(dialog), options.ok_label.value_or("_Yes").c_str(),
                            GTK_RESPONSE_YES);
      break;
  }
  // Makes OK or Yes the default response and gives it focus, so pressing Enter confirms.
  if (options.ok_by_default) {
    const gint ok = options.buttons == MessageButtons::YesNo ? GTK_RESPONSE_YES : GTK_RESPONSE_OK;
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), ok);
    if (GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), ok)) {
      gtk_widget_grab_focus(button);
    }
  }
  auto* state = new std::function<void(bool)>(std::move(done));
  // The answer is true only for OK or Yes. Cancel, No, or closing the dialog any other way gives
  // false. The dialog is destroyed before the callback runs.
  g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkDialog* d, gint response, gpointer data) {
                     guarded([&] {
                       std::unique_ptr<std::function<void(bool)>> done(
                           static_cast<std::function<void(bool)>*>(data));
                       gtk_widget_destroy(GTK_WIDGET(d));
                       (*done)(response == GTK_RESPONSE_OK || response == GTK_RESPONSE_YES);
                     });
                   }),
                   state);
  gtk_widget_show(dialog);
}

}  // namespace tavin::framework::gtk
