#pragma once

#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/window.hpp"
#include "framework/window_hooks.hpp"
#include "framework/window_spec.hpp"

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;
typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitUserContentManager WebKitUserContentManager;

namespace tavin::framework::gtk {

class App;

// A top-level GTK window holding one web view with its own bridge.
class AppWindow final : public Window {
 public:
  static std::expected<std::unique_ptr<AppWindow>, std::string> create(App& app,
                                                                       const WindowSpec& spec);
  ~AppWindow() override;

  const std::string& label() const override { return label_; }
  AppHandle& app() override;

  WindowResult<double> scale_factor() override;
  WindowResult<PhysicalSize> inner_size() override;
  WindowResult<void> set_inner_size(LogicalSize size) override;
  WindowResult<PhysicalPosition> outer_position() override;
  WindowResult<void> set_min_inner_size(LogicalSize size) override;
  WindowResult<bool> is_maximized() override;
  WindowResult<bool> is_visible() override;
  WindowResult<void> center() override;
  WindowResult<void> maximize() override;
  WindowResult<void> unmaximize() override;
  WindowResult<void> minimize() override;
  WindowResult<void> show() override;
  WindowResult<void> hide() override;
  WindowResult<void> set_focus() override;
  WindowResult<void> set_title(std::string_view title) override;
  WindowResult<void> close() override;
  WindowResult<void> start_dragging() override;
  WindowResult<void> set_icon(const RgbaImage& icon) override;
  WindowResult<ScreenRect> work_area() override;
  void emit(std::string_view event, const nlohmann::json& payload) override;

  WebKitWebView* view() const { return view_; }
  // The page reached by a close request answered: `handled` when a listener of its took it.
  void close_request_delivered(bool handled);
  bool alive() const { return window_ != nullptr; }
  GtkWidget* widget() const { return window_; }
  // A close request by the system's means is on its way. GTK drops it while a modal question
  // is open; one that comes while the window asks the user something is held until the answer.
  void close_arriving();

 private:
  AppWindow(App& app, std::string label);
  WindowResult<void> check() const;
  void connect_signals();
  void on_configure();
  void on_destroy();
  // A close by the system's means goes to the page when its page takes close requests; true
  // while the window waits for the page's answer, or holds the close until a question goes.
  bool hand_close_to_page();
  void expire_pending();
  // The page took no close request in time: asks whether to close anyway.
  void ask_close_anyway();
  // The page's process ended: reloads it and says so; when it ends again soon, asks instead.
  void on_page_gone(int reason);
  // What a native question open over the window is about.
  enum class Asking { Nothing, CloseAnyway, Notice };
  // Asks natively over this window; `then` runs only if the window is still there. A close by
  // the system's means that comes meanwhile is taken once the question has gone, unless the
  // question is itself about closing.
  void ask(const MessageDialogOptions& options, Asking about,
           std::function<void(AppWindow&, bool)> then);
  // Resizes, and centres the window on its monitor when the size would leave it partly off.
  void apply_size(int width, int height);

  App& app_;
  std::string label_;
  GtkWidget* window_ = nullptr;
  GtkWidget* border_ = nullptr;  // the resize border around the view, when it has one
  WebKitWebView* view_ = nullptr;
  WebKitUserContentManager* content_ = nullptr;
  PhysicalSize last_size_{};
  PhysicalPosition last_position_{};
  bool have_geometry_ = false;
  // GTK applies sizes and the maximized state when the window manager confirms them; until
  // then (or for a short while) reads give what was last asked for.
  std::optional<PhysicalSize> pending_size_;
  std::optional<bool> pending_maximized_;
  std::int64_t pending_until_ = 0;  // monotonic microseconds
  PhysicalSize min_size_{};
  std::optional<ScreenRect> size_after_restore_;  // asked for while maximized
  bool closing_ = false;                          // the close goes ahead without asking the page
  unsigned close_timer_ = 0;                      // the page's time to answer a close request
  Asking asking_ = Asking::Nothing;               // a native question over the window is open
  bool close_held_ = false;      // a close came while a question was open: taken once it goes
  std::int64_t last_crash_ = 0;  // monotonic microseconds of the page process's last end
};

}  // namespace tavin::framework::gtk
