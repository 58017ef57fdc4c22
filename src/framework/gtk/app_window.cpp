/*
 * An AppWindow joins one GTK toplevel window to one WebKit view and its user content manager.
 * create builds them from a WindowSpec: it injects the bridge and plugin scripts, sizes and places
 * the window on its monitor's work area, connects the signals and loads the page. GTK signals
 * become WindowEvents sent through App::window_event, and on destroy the App is told so that it
 * drops the object and deletes it later. A size or maximized state that was asked for is kept as
 * pending for one second, so reads return it before the window manager confirms it. A close can
 * first be handed to the page, with a timer that asks the user to close anyway, and after a page
 * process crashes the page is reloaded, with the user choosing when it crashes again within a
 * minute.
 */
#include "framework/gtk/app_window.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cmath>
#include <utility>

#include "framework/bridge.hpp"
#include "framework/builder.hpp"
#include "framework/gtk/app.hpp"
#include "framework/gtk/main_thread.hpp"
#include "framework/gtk/page_messages.hpp"
#include "framework/gtk/resize_border.hpp"
#include "framework/gtk/software_gl.hpp"
#include "framework/gtk/window_icon.hpp"

namespace tavin::framework::gtk {
namespace {

// The success value shared by every method that returns WindowResult<void>.
WindowResult<void> ok() { return {}; }

// How long reads give a size or maximized state asked for before the window manager confirms it.
constexpr gint64 kPendingMicros = 1'000'000;
// How long a page has to take a close request before the user is asked whether to close anyway.
constexpr guint kPageAnswerMillis = 3000;
// A page process that ends again this soon after a reload is not reloaded on its own.
constexpr gint64 kCrashAgainMicros = 60'000'000;

// Rounds a logical length to the nearest whole pixel in 1..kMaxWindowSide, and turns NaN into 1.
// So 0.4 becomes 1 and 799.6 becomes 800.
int logical_px(double value) {
  if (std::isnan(value)) return 1;
  return static_cast<int>(std::lround(std::clamp(value, 1.0, double(kMaxWindowSide))));
}

// Rounds a coordinate into -kMaxWindowSide..kMaxWindowSide, and turns NaN into 0. lround rounds
// halves away from zero, so -12.5 becomes -13.
int logical_place(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(
      std::lround(std::clamp(value, -double(kMaxWindowSide), double(kMaxWindowSide))));
}

// The monitor that holds most of the window; for a window not yet on screen the one at `point`
// when given, else the primary one (or the first).
GdkMonitor* monitor_of(GtkWidget* window, const GdkPoint* point = nullptr) {
  GdkDisplay* display = gtk_widget_get_display(window);
  GdkWindow* native = gtk_widget_get_window(window);
  GdkMonitor* monitor = nullptr;
  // A point that is given wins over the window's own position, and the window's native window
  // counts only once it is mapped.
  if (point) {
    monitor = gdk_display_get_monitor_at_point(display, point->x, point->y);
  } else if (native && gtk_widget_get_mapped(window)) {
    monitor = gdk_display_get_monitor_at_window(display, native);
  }
  if (!monitor) monitor = gdk_display_get_primary_monitor(display);
  if (!monitor && gdk_display_get_n_monitors(display) > 0) {
    monitor = gdk_display_get_monitor(display, 0);
  }
  return monitor;
}

// Gives nullopt when there is no monitor or its work area has no size, so every caller must handle
// having no area.
std::optional<ScreenRect> work_area_of(GtkWidget* window, const GdkPoint* point = nullptr) {
  GdkMonitor* monitor = monitor_of(window, point);
  if (!monitor) return std::nullopt;
  GdkRectangle area{};
  gdk_monitor_get_workarea(monitor, &area);
  if (area.width <= 0 || area.height <= 0) return std::nullopt;
  return ScreenRect{area.x, area.y, area.width, area.height};
}

// A URL that already has the app prefix is kept as it is. Otherwise its leading slashes are
// dropped, so "//index.html" becomes the prefix followed by "index.html", and an empty URL becomes
// the prefix alone.
std::string page_url(const std::string& url) {
  if (url.starts_with(kAppUrlPrefix)) return url;
  std::string_view path = url;
  while (path.starts_with('/')) path.remove_prefix(1);
  return std::string(kAppUrlPrefix) + std::string(path);
}

void add_top_frame_script(WebKitUserContentManager* content, const std::string& source) {
  const gchar* const allow[] = {"tavin://localhost/*", nullptr};
  WebKitUserScript* script =
      webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
}

}  // namespace

AppWindow::AppWindow(App& app, std::string label) : app_(app), label_(std::move(label)) {}

std::expected<std::unique_ptr<AppWindow>, std::string> AppWindow::create(App& app,
                                                                         const WindowSpec& spec) {
  std::unique_ptr<AppWindow> w(new AppWindow(app, spec.label));

  w->content_ = webkit_user_content_manager_new();
  // WebKit sends a handler's messages under a detail equal to its registered name, so this detail
  // must match kMessageHandlerName for messages to arrive here.
  g_signal_connect(w->content_, "script-message-with-reply-received::tavin",
                   G_CALLBACK(on_script_message), w.get());
  if (!webkit_user_content_manager_register_script_message_handler_with_reply(
          w->content_, std::string(kMessageHandlerName).c_str(), nullptr)) {
    // On this early return the unique_ptr deletes w, and its destructor releases content_.
    return std::unexpected(std::string("cannot register the page bridge"));
  }
  // The bridge script gets this window's label and the app's launch token. Plugin scripts follow
  // in plugin order, and page_script_at_open is called once for each window; an empty result adds
  // nothing.
  add_top_frame_script(w->content_, bridge_script(spec.label, app.token()));
  for (const auto& plugin : app.setup().plugins) {
    for (const auto& script : plugin.page_scripts) add_top_frame_script(w->content_, script);
    if (plugin.page_script_at_open) {
      if (auto script = plugin.page_script_at_open(); !script.empty()) {
        add_top_frame_script(w->content_, script);
      }
    }
  }

  WebKitSettings* settings = webkit_settings_new();
  // JavaScript is on unless the spec disables it, and developer extras are off unless asked for.
  // Pages can never open windows on their own, and hardware acceleration is turned off when only
  // software GL is used.
  webkit_settings_set_enable_javascript(settings, !spec.javascript_disabled);
  webkit_settings_set_enable_developer_extras(settings, spec.devtools.value_or(false));
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  if (spec.user_agent) webkit_settings_set_user_agent(settings, spec.user_agent->c_str());
  if (software_gl_only()) {
    webkit_settings_set_hardware_acceleration_policy(settings,
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }

  w->view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", app.web_context(),
                                          "user-content-manager", w->content_, "settings", settings,
                                          "is-controlled-by-automation",
                                          app.automation() ? TRUE : FALSE, nullptr));
  g_object_unref(settings);
  // The view is created floating. Sinking that reference makes AppWindow a real owner whose hold
  // outlives the GTK container, and the destructor releases it.
  g_object_ref_sink(w->view_);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  w->window_ = window;
  GtkWindow* gw = GTK_WINDOW(window);
  gtk_window_set_title(gw, spec.title.c_str());
  // A size larger than the screen it opens on is cut to that screen's work area.
  GdkPoint at{spec.x ? logical_place(*spec.x) : 0, spec.y ? logical_place(*spec.y) : 0};
  // The given point picks the monitor only when both x and y are set. Otherwise the window, not
  // yet mapped, falls back to the primary monitor.
  const auto area = work_area_of(window, spec.x && spec.y ? &at : nullptr);
  const ScreenRect fitted =
      fit_size(spec.width, spec.height, spec.min_width ? logical_px(*spec.min_width) : 1,
               spec.min_height ? logical_px(*spec.min_height) : 1, area, 1);
  // Only the default size is set here, because the window has not been shown yet.
  gtk_window_set_default_size(gw, fitted.width, fitted.height);
  gtk_window_set_decorated(gw, spec.decorations);
  gtk_window_set_resizable(gw, spec.resizable);
  gtk_window_set_deletable(gw, spec.closable);
  gtk_window_set_skip_taskbar_hint(gw, spec.skip_taskbar);
  gtk_window_set_keep_above(gw, spec.always_on_top);
  gtk_window_set_keep_below(gw, spec.always_on_bottom);
  gtk_window_set_accept_focus(gw, spec.focusable);
  gtk_window_set_focus_on_map(gw, spec.focus);
  if (spec.visible_on_all_workspaces) gtk_window_stick(gw);
  GdkGeometry hints{};
  int mask = 0;
  // When only one side of a minimum is given, the other side is 1. When only one side of a maximum
  // is given, the other is 1e6, which logical_px cuts to kMaxWindowSide.
  if (spec.min_width || spec.min_height) {
    hints.min_width = logical_px(spec.min_width.value_or(1));
    hints.min_height = logical_px(spec.min_height.value_or(1));
    mask |= GDK_HINT_MIN_SIZE;
  }
  if (spec.max_width || spec.max_height) {
    hints.max_width = logical_px(spec.max_width.value_or(1e6));
    hints.max_height = logical_px(spec.max_height.value_or(1e6));
    mask |= GDK_HINT_MAX_SIZE;
  }
  if (mask) gtk_window_set_geometry_hints(gw, nullptr, &hints, static_cast<GdkWindowHints>(mask));
  // A window is moved only when both coordinates are given. A placement that does not lie within
  // the work area is replaced by the window centred in that area.
  if (spec.x && spec.y) {
    ScreenRect place{at.x, at.y, fitted.width, fitted.height};
    if (area && !lies_within(place, *area)) place = centred_in(fitted.width, fitted.height, *area);
    gtk_window_move(gw, place.x, place.y);
  }
  // The icon is set only when it has pixels, and a failure to set it is ignored.
  if (!app.new_window_icon().pixels.empty()) (void)w->set_icon(app.new_window_icon());
  gtk_widget_show(GTK_WIDGET(w->view_));
  // border_ is set only for an undecorated, resizable window. The window-state handler turns it
  // off while the window is maximized or fullscreen.
  if (!spec.decorations && spec.resizable) {
    w->border_ = wrap_in_resize_border(GTK_WIDGET(w->view_));
    gtk_container_add(GTK_CONTAINER(window), w->border_);
  } else {
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(w->view_));
  }
  w->connect_signals();
  // The native window exists from the start, hidden until the page shows it.
  gtk_widget_realize(window);
  // Centring comes after realize, while check() already holds because window_ is set.
  if (spec.center) (void)w->center();
  if (spec.maximized) gtk_window_maximize(gw);
  if (spec.fullscreen) gtk_window_fullscreen(gw);

  // The page loads even while the window is hidden, and the window is shown only when the spec
  // asks for it.
  webkit_web_view_load_uri(w->view_, page_url(spec.url).c_str());
  if (spec.visible) gtk_widget_show(window);
  return w;
}

void AppWindow::connect_signals() {
  g_signal_connect(view_, "decide-policy", G_CALLBACK(on_decide_policy), this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(on_load_changed), this);
  // A page process that ends goes to on_page_gone, which may reload the page or ask the user what
  // to do.
  g_signal_connect(
      view_, "web-process-terminated",
      G_CALLBACK(+[](WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer data) {
        guarded([&] { static_cast<AppWindow*>(data)->on_page_gone(reason); });
      }),
      this);
  // A close coming from the page itself, through WebKit's close signal, goes through close().
  // close() sets closing_, so the delete-event it causes is not handed back to the page.
  g_signal_connect(view_, "close", G_CALLBACK(+[](WebKitWebView*, gpointer data) {
                     guarded([&] { (void)static_cast<AppWindow*>(data)->close(); });
                   }),
                   this);
  // Returning TRUE keeps the window while the page decides whether to close. Returning FALSE sends
  // CloseRequested to the listeners and lets GTK destroy the window.
  g_signal_connect(window_, "delete-event",
                   G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer data) -> gboolean {
                     return guarded([&]() -> gboolean {
                       auto* self = static_cast<AppWindow*>(data);
                       if (self->hand_close_to_page()) return TRUE;
                       self->app_.window_event(*self, {.kind = WindowEvent::Kind::CloseRequested});
                       return FALSE;
                     });
                   }),
                   this);
  g_signal_connect(window_, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer data) {
                     guarded([&] { static_cast<AppWindow*>(data)->on_destroy(); });
                   }),
                   this);
  g_signal_connect(
      window_, "window-state-event",
      G_CALLBACK(+[](GtkWidget*, GdkEventWindowState* event, gpointer data) -> gboolean {
        guarded([&] {
          auto* self = static_cast<AppWindow*>(data);
          // Any change of the maximized flag means the window manager has answered, so the pending
          // maximized value gives way to GTK's own.
          if (event->changed_mask & GDK_WINDOW_STATE_MAXIMIZED) {
            self->pending_maximized_.reset();
          }
          if (self->border_) {
            constexpr int kFilling = GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_FULLSCREEN;
            set_resize_border_active(self->border_, (event->new_window_state & kFilling) == 0);
          }
        });
        return FALSE;
      }),
      this);
  // After GTK's own handler, which ignores sizes asked for while it counts the window maximized.
  g_signal_connect_after(
      window_, "window-state-event",
      G_CALLBACK(+[](GtkWidget*, GdkEventWindowState* event, gpointer data) -> gboolean {
        guarded([&] {
          auto* self = static_cast<AppWindow*>(data);
          // Acts only when the maximized flag has just turned off and a size asked for during
          // maximizing is still waiting.
          if (!(event->changed_mask & GDK_WINDOW_STATE_MAXIMIZED) ||
              (event->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) ||
              !self->size_after_restore_) {
            return;
          }
          // The window manager has put back the size from before maximizing: now the one asked
          // for.
          const ScreenRect size = *self->size_after_restore_;
          self->size_after_restore_.reset();
          self->apply_size(size.width, size.height);
        });
        return FALSE;
      }),
      this);
  g_signal_connect(window_, "configure-event",
                   G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer data) -> gboolean {
                     guarded([&] { static_cast<AppWindow*>(data)->on_configure(); });
                     return FALSE;
                   }),
                   this);
  // One function serves both focus-in and focus-out; event->in tells which one happened.
  auto focus = +[](GtkWidget*, GdkEventFocus* event, gpointer data) -> gboolean {
    guarded([&] {
      auto* self = static_cast<AppWindow*>(data);
      self->app_.window_event(*self,
                              {.kind = WindowEvent::Kind::Focused, .focused = event->in != 0});
    });
    return FALSE;
  };
  g_signal_connect(window_, "focus-in-event", G_CALLBACK(focus), this);
  g_signal_connect(window_, "focus-out-event", G_CALLBACK(focus), this);
  g_signal_connect(window_, "notify::scale-factor",
                   G_CALLBACK(+[](GObject*, GParamSpec*, gpointer data) {
                     guarded([&] {
                       auto* self = static_cast<AppWindow*>(data);
                       WindowEvent event{.kind = WindowEvent::Kind::ScaleFactorChanged};
                       event.scale_factor = gtk_widget_get_scale_factor(self->window_);
                       self->app_.window_event(*self, event);
                     });
                   }),
                   this);
}

// Turns the logical size and position into physical ones, so 800x600 at scale 2 becomes 1600x1200.
// The first call always reports both Resized and Moved; after that, each is sent only when its
// value has changed.
void AppWindow::on_configure() {
  int w = 0, h = 0, x = 0, y = 0;
  gtk_window_get_size(GTK_WINDOW(window_), &w, &h);
  gtk_window_get_position(GTK_WINDOW(window_), &x, &y);
  int scale = gtk_widget_get_scale_factor(window_);
  PhysicalSize size{static_cast<std::uint32_t>(w * scale), static_cast<std::uint32_t>(h * scale)};
  PhysicalPosition pos{x * scale, y * scale};
  bool resized =
      !have_geometry_ || size.width != last_size_.width || size.height != last_size_.height;
  bool moved = !have_geometry_ || pos.x != last_position_.x || pos.y != last_position_.y;
  have_geometry_ = true;
  // Only an exact match clears the pending size. A size the window manager changed stays pending
  // until expire_pending drops it.
  if (pending_size_ && pending_size_->width == size.width && pending_size_->height == size.height) {
    pending_size_.reset();
  }
  last_size_ = size;
  last_position_ = pos;
  if (resized) app_.window_event(*this, {.kind = WindowEvent::Kind::Resized, .size = size});
  if (moved) app_.window_event(*this, {.kind = WindowEvent::Kind::Moved, .position = pos});
}

// Runs once: window_ is cleared after the Destroyed event, so later calls return at once and
// check() fails for every method. The close timer is removed so its callback cannot run on a
// window that is going. Then the App schedules the object's deletion.
void AppWindow::on_destroy() {
  if (!window_) return;
  if (close_timer_ != 0) {
    g_source_remove(close_timer_);
    close_timer_ = 0;
  }
  app_.window_event(*this, {.kind = WindowEvent::Kind::Destroyed});
  window_ = nullptr;
  app_.window_destroyed(*this);
}

// window_ is still set only when the object is deleted before GTK destroyed the window. The
// handlers are disconnected first, so on_destroy does not run for an object being deleted.
AppWindow::~AppWindow() {
  if (window_) {
    GtkWidget* w = window_;
    window_ = nullptr;
    g_signal_handlers_disconnect_by_data(w, this);
    gtk_widget_destroy(w);
  }
  if (view_) {
    g_signal_handlers_disconnect_by_data(view_, this);
    g_object_unref(view_);
  }
  if (content_) {
    g_signal_handlers_disconnect_by_data(content_, this);
    webkit_user_content_manager_unregister_script_message_handler(
        content_, std::string(kMessageHandlerName).c_str());
    g_object_unref(content_);
  }
}

AppHandle& AppWindow::app() { return app_; }

// Every window method fails with "window not found" once the window has been destroyed.
WindowResult<void> AppWindow::check() const {
  if (!window_) return std::unexpected(std::string("window not found"));
  return ok();
}

WindowResult<double> AppWindow::scale_factor() {
  if (auto c = check(); !c) return std::unexpected(c.error());
  return static_cast<double>(gtk_widget_get_scale_factor(window_));
}

// While a size asked for is pending, that size is returned. Otherwise GTK's logical size is
// multiplied by the scale, with negative values taken as 0.
WindowResult<PhysicalSize> AppWindow::inner_size() {
  if (auto c = check(); !c) return std::unexpected(c.error());
  expire_pending();
  if (pending_size_) return *pending_size_;
  int w = 0, h = 0;
  gtk_window_get_size(GTK_WINDOW(window_), &w, &h);
  int scale = gtk_widget_get_scale_factor(window_);
  return PhysicalSize{static_cast<std::uint32_t>(std::max(0, w) * scale),
                      static_cast<std::uint32_t>(std::max(0, h) * scale)};
}

WindowResult<void> AppWindow::set_inner_size(LogicalSize size) {
  if (auto c = check(); !c) return c;
  // Still maximized until the window manager confirms a restore already asked for.
  const bool was_maximized = gtk_window_is_maximized(GTK_WINDOW(window_)) != 0;
  // unmaximize also sets the pending maximized value to false, so is_maximized reads false at
  // once.
  if (was_maximized) (void)unmaximize();
  int scale = gtk_widget_get_scale_factor(window_);
  // A size saved on a larger monitor, or a damaged one, is cut to the work area: a window larger
  // than the screen hides its title bar, and one beyond X's limit shows no page at all.
  const auto area = work_area_of(window_);
  const ScreenRect fitted = fit_size(size.width, size.height, static_cast<int>(min_size_.width),
                                     static_cast<int>(min_size_.height), area, scale);
  // Leaving the maximized state, the window manager puts back the size the window had before:
  // the size asked for is applied once it has.
  if (was_maximized) {
    size_after_restore_ = fitted;
  } else {
    apply_size(fitted.width, fitted.height);
  }
  // The pending size is physical: fitted 800x600 at scale 2 reads back as 1600x1200 for one
  // second, or until on_configure sees that size.
  pending_size_ = PhysicalSize{static_cast<std::uint32_t>(fitted.width * scale),
                               static_cast<std::uint32_t>(fitted.height * scale)};
  pending_until_ = g_get_monotonic_time() + kPendingMicros;
  return ok();
}

// The position is checked only when the window is mapped and a work area is known. Before that,
// only the resize is asked for.
void AppWindow::apply_size(int width, int height) {
  gtk_window_resize(GTK_WINDOW(window_), width, height);
  // Where the new size would leave the window partly off its monitor, it is centred there.
  const auto area = work_area_of(window_);
  if (!area || !gtk_widget_get_mapped(window_)) return;
  int x = 0, y = 0;
  gtk_window_get_position(GTK_WINDOW(window_), &x, &y);
  if (!lies_within({x, y, width, height}, *area)) {
    const ScreenRect place = centred_in(width, height, *area);
    gtk_window_move(GTK_WINDOW(window_), place.x, place.y);
  }
}

// Both pending values share one deadline. Once it has passed, reads go back to what GTK reports.
void AppWindow::expire_pending() {
  if (g_get_monotonic_time() < pending_until_) return;
  pending_size_.reset();
  pending_maximized_.reset();
}

WindowResult<PhysicalPosition> AppWindow::outer_position() {
  if (auto c = check(); !c) return std::unexpected(c.error());
  int x = 0, y = 0;
  gtk_window_get_position(GTK_WINDOW(window_), &x, &y);
  int scale = gtk_widget_get_scale_factor(window_);
  return PhysicalPosition{x * scale, y * scale};
}

// Replaces the geometry hints with a minimum only, and keeps the rounded logical minimum in
// min_size_ for set_inner_size. If the current size is smaller, the window grows: 1200x800
// physical at scale 2 is 600x400 logical, so a 640x480 minimum asks for 640x480.
WindowResult<void> AppWindow::set_min_inner_size(LogicalSize size) {
  if (auto c = check(); !c) return c;
  GdkGeometry hints{};
  hints.min_width = logical_px(size.width);
  hints.min_height = logical_px(size.height);
  gtk_window_set_geometry_hints(GTK_WINDOW(window_), nullptr, &hints, GDK_HINT_MIN_SIZE);
  min_size_ = PhysicalSize{static_cast<std::uint32_t>(hints.min_width),
                           static_cast<std::uint32_t>(hints.min_height)};
  auto current = inner_size();
  int scale = gtk_widget_get_scale_factor(window_);
  int w = current ? static_cast<int>(current->width) / scale : 0;
  int h = current ? static_cast<int>(current->height) / scale : 0;
  if (w < hints.min_width || h < hints.min_height) {
    return set_inner_size({static_cast<double>(std::max(w, hints.min_width)),
                           static_cast<double>(std::max(h, hints.min_height))});
  }
  return ok();
}

// A maximize or unmaximize that was asked for is reported until the window manager confirms it or
// the second runs out.
WindowResult<bool> AppWindow::is_maximized() {
  if (auto c = check(); !c) return std::unexpected(c.error());
  expire_pending();
  if (pending_maximized_) return *pending_maximized_;
  return gtk_window_is_maximized(GTK_WINDOW(window_)) != 0;
}

WindowResult<bool> AppWindow::is_visible() {
  if (auto c = check(); !c) return std::unexpected(c.error());
  return gtk_widget_get_visible(window_) != 0;
}

WindowResult<void> AppWindow::center() {
  if (auto c = check(); !c) return c;
  const auto area = work_area_of(window_);
  if (!area) return std::unexpected(std::string("no monitor to centre on"));
  // The size the window is about to take when a resize is still on its way.
  auto size = inner_size();
  int scale = gtk_widget_get_scale_factor(window_);
  int w = size ? static_cast<int>(size->width) / scale : 0;
  int h = size ? static_cast<int>(size->height) / scale : 0;
  const ScreenRect place = centred_in(w, h, *area);
  gtk_window_move(GTK_WINDOW(window_), place.x, place.y);
  return ok();
}

WindowResult<ScreenRect> AppWindow::work_area() {
  if (auto c = check(); !c) return std::unexpected(c.error());
  auto area = work_area_of(window_);
  if (!area) return std::unexpected(std::string("no monitor"));
  return *area;
}

// The window reads as maximized at once, before the window manager acts on the request.
WindowResult<void> AppWindow::maximize() {
  if (auto c = check(); !c) return c;
  gtk_window_maximize(GTK_WINDOW(window_));
  pending_maximized_ = true;
  pending_until_ = g_get_monotonic_time() + kPendingMicros;
  return ok();
}

WindowResult<void> AppWindow::unmaximize() {
  if (auto c = check(); !c) return c;
  gtk_window_unmaximize(GTK_WINDOW(window_));
  pending_maximized_ = false;
  pending_until_ = g_get_monotonic_time() + kPendingMicros;
  return ok();
}

WindowResult<void> AppWindow::minimize() {
  if (auto c = check(); !c) return c;
  gtk_window_iconify(GTK_WINDOW(window_));
  return ok();
}

WindowResult<void> AppWindow::show() {
  if (auto c = check(); !c) return c;
  gtk_widget_show(window_);
  return ok();
}

WindowResult<void> AppWindow::hide() {
  if (auto c = check(); !c) return c;
  gtk_widget_hide(window_);
  return ok();
}

WindowResult<void> AppWindow::set_focus() {
  if (auto c = check(); !c) return c;
  gtk_window_present(GTK_WINDOW(window_));
  return ok();
}

WindowResult<void> AppWindow::set_title(std::string_view title) {
  if (auto c = check(); !c) return c;
  gtk_window_set_title(GTK_WINDOW(window_), std::string(title).c_str());
  return ok();
}

// closing_ stops the resulting delete-event from being handed to the page, and makes
// close_arriving ignore it.
WindowResult<void> AppWindow::close() {
  if (auto c = check(); !c) return c;
  closing_ = true;
  gtk_window_close(GTK_WINDOW(window_));
  return ok();
}

namespace {

// Holds the app and the label rather than the window, so the reply looks the window up and does
// nothing if it has gone.
struct CloseQuestion {
  App* app;
  std::string label;
};

// The page answered the hand-over: with no listener it cannot close the window itself.
void on_close_delivered(GObject* view, GAsyncResult* result, gpointer data) {
  // Takes ownership of the question, so it is freed on every path. A reply that is not a number,
  // or one that fails, counts as 0; only a positive number means a listener took the request.
  guarded([&] {
    std::unique_ptr<CloseQuestion> question(static_cast<CloseQuestion*>(data));
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view),
                                                                            result, &error);
    int delivered = 0;
    if (value) {
      delivered = jsc_value_is_number(value) ? jsc_value_to_int32(value) : 0;
      g_object_unref(value);
    }
    if (error) g_error_free(error);
    auto* window = static_cast<AppWindow*>(question->app->get_window(question->label));
    if (window) window->close_request_delivered(delivered > 0);
  });
}

}  // namespace

// A close_timer_ of 0 means the timer has already fired and ask_close_anyway has taken over, so a
// late reply changes nothing.
void AppWindow::close_request_delivered(bool handled) {
  if (close_timer_ == 0) return;
  g_source_remove(close_timer_);
  close_timer_ = 0;
  // The page has the question now; it closes the window when it is done.
  if (!handled) (void)close();
}

// Only a close arriving while a crash notice is open, and not one from close(), is held, to be
// replayed once the notice is answered.
void AppWindow::close_arriving() {
  if (asking_ == Asking::Notice && !closing_) close_held_ = true;
}

// Returns true to keep the window open. It returns false, letting the close go ahead, when the
// window is already closing, has no view, or the hook does not want the page to take it. A repeat
// while the page or the close-anyway question is pending is swallowed; during any other question
// it is held.
bool AppWindow::hand_close_to_page() {
  if (closing_ || !view_) return false;
  const auto& takes = app_.window_hooks().page_takes_close;
  if (!takes || !takes(label_)) return false;
  if (close_timer_ != 0 || asking_ == Asking::CloseAnyway) return true;  // already asked
  if (asking_ != Asking::Nothing) {
    close_held_ = true;
    return true;
  }
  // If the page has not answered within kPageAnswerMillis (3000 ms), the user is asked. The timer
  // id is cleared before that, so the reply handler and on_destroy do not remove a finished
  // source.
  close_timer_ = g_timeout_add(
      kPageAnswerMillis,
      +[](gpointer data) -> gboolean {
        guarded([&] {
          auto* self = static_cast<AppWindow*>(data);
          self->close_timer_ = 0;
          self->ask_close_anyway();
        });
        return G_SOURCE_REMOVE;
      },
      this);
  GVariantBuilder args;
  g_variant_builder_init(&args, G_VARIANT_TYPE("a{sv}"));
  g_variant_builder_add(&args, "{sv}", "event", g_variant_new_string(kCloseRequestedEvent));
  // The payload goes as JSON text, as emit sends it, so "null" reaches dispatch as null.
  g_variant_builder_add(&args, "{sv}", "payload", g_variant_new_string("null"));
  // The function returns 0 when the bridge object is missing, which on_close_delivered treats as
  // not taken.
  webkit_web_view_call_async_javascript_function(
      view_, "return window.__TAVIN__ ? window.__TAVIN__.dispatch(event, payload) : 0;", -1,
      g_variant_builder_end(&args), nullptr, nullptr, nullptr, on_close_delivered,
      new CloseQuestion{&app_, label_});
  return true;
}

namespace {

// The window's own title names the program in its questions.
std::string window_title(GtkWidget* window) {
  // A missing or empty title falls back to "Tavin".
  const char* title = gtk_window_get_title(GTK_WINDOW(window));
  return title && *title ? title : "Tavin";
}

}  // namespace

// With no ask hook, then runs at once with false and asking_ is left alone. Otherwise asking_
// stays set until the answer comes back, and the answer is routed through the window's label.
void AppWindow::ask(const MessageDialogOptions& options, Asking about,
                    std::function<void(AppWindow&, bool)> then) {
  const auto& ask = app_.window_hooks().ask;
  if (!ask) return then(*this, false);
  asking_ = about;
  // The window may be gone by the time the question is answered.
  ask(*this, options, [app = &app_, label = label_, then](bool yes) {
    auto* window = static_cast<AppWindow*>(app->get_window(label));
    if (window == nullptr) return;
    window->asking_ = Asking::Nothing;
    then(*window, yes);
    // The close that came meanwhile, as if it came now.
    if (std::exchange(window->close_held_, false) && window->alive() && !window->closing_ &&
        !window->hand_close_to_page()) {
      (void)window->close();
    }
  });
}

// With no way to ask the user, a page that does not answer simply loses its window.
void AppWindow::ask_close_anyway() {
  if (!app_.window_hooks().ask) {
    (void)close();
    return;
  }
  // A busy page never drops its unsaved edits unasked; "no" keeps the window, and the page still
  // gets the request once it is free.
  MessageDialogOptions question;
  question.message =
      window_title(window_) + " is not responding. Close anyway and lose unsaved changes?";
  question.kind = "warning";
  question.buttons = MessageButtons::YesNo;
  ask(question, Asking::CloseAnyway, [](AppWindow& window, bool yes) {
    if (yes) (void)window.close();
  });
}

// Text pieces are dropped every time a page process ends. A deliberate termination through the
// API, or one after the window is gone, goes no further. With crashes at 0 s and 90 s, each is
// reloaded with a notice; a crash at 30 s instead asks the user, and choosing Reload restarts the
// 60-second count.
void AppWindow::on_page_gone(int reason) {
  app_.text_pieces().drop(label_);
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API || !window_) return;
  const gint64 now = g_get_monotonic_time();
  const bool again = last_crash_ != 0 && now - last_crash_ < kCrashAgainMicros;
  last_crash_ = now;
  MessageDialogOptions notice;
  notice.kind = "warning";
  if (!again) {
    // The page starts over as at a start: the folder and the session come back.
    webkit_web_view_reload(view_);
    notice.message =
        "The page of this window stopped unexpectedly and has been reloaded. Changes that were "
        "not saved may be lost.";
    ask(notice, Asking::Notice, [](AppWindow&, bool) {});
    return;
  }
  // Stopping again so soon, it would only stop again: the user chooses.
  notice.message = "The page of this window stopped unexpectedly again.";
  notice.buttons = MessageButtons::OkCancel;
  notice.ok_label = "_Reload";
  notice.cancel_label = "_Close Window";
  notice.ok_by_default = true;
  ask(notice, Asking::Notice, [](AppWindow& window, bool reload) {
    if (!reload) {
      (void)window.close();
      return;
    }
    window.last_crash_ = g_get_monotonic_time();
    webkit_web_view_reload(window.view_);
  });
}

// The drag starts from the pointer's current position on the screen, as with the primary button.
WindowResult<void> AppWindow::start_dragging() {
  if (auto c = check(); !c) return c;
  GdkDisplay* display = gtk_widget_get_display(window_);
  GdkSeat* seat = gdk_display_get_default_seat(display);
  GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
  if (!pointer) return std::unexpected(std::string("no pointer to drag with"));
  int x = 0, y = 0;
  gdk_device_get_position(pointer, nullptr, &x, &y);
  gtk_window_begin_move_drag(GTK_WINDOW(window_), GDK_BUTTON_PRIMARY, x, y, GDK_CURRENT_TIME);
  return ok();
}

// The window takes its own references to the icon images, so the list and its references are freed
// afterwards. An icon from which no sizes can be made fails as "invalid icon".
WindowResult<void> AppWindow::set_icon(const RgbaImage& icon) {
  if (auto c = check(); !c) return c;
  GList* sizes = icon_sizes(icon);
  if (!sizes) return std::unexpected(std::string("invalid icon"));
  gtk_window_set_icon_list(GTK_WINDOW(window_), sizes);
  g_list_free_full(sizes, g_object_unref);
  return ok();
}

// No result is awaited. The payload is dumped compactly with invalid UTF-8 replaced, and the event
// name is made valid UTF-8, since GVariant strings must be valid. The variant takes ownership of
// event_text.
void AppWindow::emit(std::string_view event, const nlohmann::json& payload) {
  if (!view_ || !window_) return;
  std::string payload_text = payload.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  GVariantBuilder args;
  g_variant_builder_init(&args, G_VARIANT_TYPE("a{sv}"));
  gchar* event_text = g_utf8_make_valid(event.data(), static_cast<gssize>(event.size()));
  g_variant_builder_add(&args, "{sv}", "event", g_variant_new_take_string(event_text));
  g_variant_builder_add(&args, "{sv}", "payload", g_variant_new_string(payload_text.c_str()));
  webkit_web_view_call_async_javascript_function(
      view_, "if (window.__TAVIN__) window.__TAVIN__.dispatch(event, payload);", -1,
      g_variant_builder_end(&args), nullptr, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace tavin::framework::gtk
