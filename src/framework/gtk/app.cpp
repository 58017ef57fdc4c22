/*
 * Builds and runs the GTK and WebKitGTK side of the application. build initialises GTK on the
 * calling thread, which it marks as the main one, and creates one web context for all windows,
 * with persistent or in-memory website data. It registers the tavin scheme, whose requests are
 * answered from the asset table, installs a GDK hook that notes close requests, and turns on
 * automation when it is enabled. run creates the start-up windows, calls the plugin start hooks
 * and the setup hook, then runs gtk_main until window_destroyed finds no live window left.
 * windows_ owns the AppWindows; a destroyed one is taken out of the list and deleted later from an
 * idle callback, and emit sends an event to every live window from the main loop.
 */
#include "framework/gtk/app.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "framework/automation.hpp"
#include "framework/bridge.hpp"
#include "framework/gtk/app_window.hpp"
#include "framework/gtk/main_thread.hpp"
#include "framework/runtime.hpp"
#include "framework/scheme.hpp"
#include "framework/storage_folder.hpp"

namespace tavin::framework::gtk {
namespace {

// Answers every request on the tavin scheme. A URI that is an app URL, or exactly the app origin,
// is served from the asset table by its path (an empty path when WebKit gives none), using the
// warmup. Any other URI gets a plain-text 404 "Not found".
void serve_scheme(WebKitURISchemeRequest* request, gpointer data) {
  guarded([&] {
    auto* app = static_cast<App*>(data);
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    const char* path = webkit_uri_scheme_request_get_path(request);
    SchemeResponse response;
    if (uri && (is_app_url(uri) || std::string_view(uri) == kAppOrigin)) {
      response = serve_asset(app->context()->assets, path ? path : "", app->asset_warmup());
    } else {
      response.status = 404;
      response.mime = "text/plain";
      response.body = "Not found";
      response.headers = {{"Content-Type", "text/plain"}};
    }
    // The body moves to the heap so GBytes can point at it without a copy. The free function
    // deletes the string only when the last reference to the bytes goes, which can be after this
    // function returns, because the stream holds one.
    auto* body = new std::string(std::move(response.body));
    GBytes* bytes = g_bytes_new_with_free_func(
        body->data(), body->size(), +[](gpointer p) { delete static_cast<std::string*>(p); }, body);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* reply =
        webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
    webkit_uri_scheme_response_set_status(reply, static_cast<guint>(response.status), nullptr);
    webkit_uri_scheme_response_set_content_type(reply, response.mime.c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    // soup_message_headers_append adds each header even if the name is already there; it never
    // replaces an earlier value.
    for (const auto& [name, value] : response.headers) {
      soup_message_headers_append(headers, name.c_str(), value.c_str());
    }
    webkit_uri_scheme_response_set_http_headers(reply, headers);
    webkit_uri_scheme_request_finish_with_response(request, reply);
    // Only the references this function created are dropped here, after the request has been
    // finished with the reply.
    g_object_unref(reply);
    g_object_unref(stream);
    g_bytes_unref(bytes);
  });
}

// An automation session asks for a view through this. App::automation_view hands out the view of
// an existing window, or of a newly created one.
WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer data) {
  return guarded([&] { return static_cast<App*>(data)->automation_view(); });
}

// Tells the session the product name and the major, minor and patch numbers of the package
// version. Its later create-web-view requests go to on_create_web_view, with the same App as data.
void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
  guarded([&] {
    auto* app = static_cast<App*>(data);
    WebKitApplicationInfo* info = webkit_application_info_new();
    const auto* ctx = app->context();
    webkit_application_info_set_name(info, ctx->config.product_name.c_str());
    webkit_application_info_set_version(info, static_cast<guint64>(ctx->package_info.version.major),
                                        static_cast<guint64>(ctx->package_info.version.minor),
                                        static_cast<guint64>(ctx->package_info.version.patch));
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), app);
  });
}

// Joins base and identifier into one path with g_build_filename, so "/data" and "my.app" give
// "/data/my.app". The GLib string is freed once it has been copied.
std::string data_folder(const char* base, const std::string& identifier) {
  gchar* path = g_build_filename(base, identifier.c_str(), nullptr);
  std::string out = path;
  g_free(path);
  return out;
}

}  // namespace

// Private: instances come only from build, which fills in the rest. Each App gets its own launch
// token from make_launch_token.
App::App(AppSetup setup, AppContext context)
    : setup_(std::move(setup)), context_(std::move(context)), token_(make_launch_token()) {}

std::expected<std::unique_ptr<App>, std::string> App::build(AppSetup setup, AppContext context) {
  // The thread that calls build becomes the main thread, so build and run belong on the thread
  // that will run gtk_main.
  mark_main_thread();
  // gtk_init_check returns false when no display can be opened, and that becomes an error string
  // instead of ending the process.
  if (!gtk_init_check(nullptr, nullptr)) {
    return std::unexpected(std::string("cannot open the display"));
  }
  std::unique_ptr<App> app(new App(std::move(setup), std::move(context)));
  // Read once: this flag both allows automation on the web context and marks each view as
  // controlled by automation.
  app->automation_ = automation_enabled();
  // The web process takes a while to start: the first page's files are decoded meanwhile.
  app->warmup_ = std::make_unique<AssetWarmup>(app->context_.assets);

  const std::string& id = app->context_.config.identifier;
  const std::string storage = data_folder(g_get_user_data_dir(), id);
  WebKitWebsiteDataManager* data = nullptr;
  // A non-empty reason means the folder cannot be used. The folder and reason are then kept for
  // storage_failure(), and an ephemeral data manager stands in. Otherwise data lives in the user
  // data folder and cache in the user cache folder, both under the identifier.
  if (auto reason = prepare_storage_folder(storage)) {
    // The program still runs; what the page stores lasts until it ends.
    app->storage_failure_ = StorageFailure{storage, *reason};
    data = webkit_website_data_manager_new_ephemeral();
  } else {
    data = webkit_website_data_manager_new(
        "base-data-directory", storage.c_str(), "base-cache-directory",
        data_folder(g_get_user_cache_dir(), id).c_str(), nullptr);
  }
  // The web context keeps its own reference to the data manager, so the one from creation is
  // released right away.
  app->web_context_ = webkit_web_context_new_with_website_data_manager(data);
  g_object_unref(data);
  WebKitWebContext* web = app->web_context_;
  // Without a memory cache, every module the page preloads is fetched again by its import.
  webkit_web_context_set_cache_model(web, WEBKIT_CACHE_MODEL_DOCUMENT_BROWSER);

  WebKitSecurityManager* security = webkit_web_context_get_security_manager(web);
  // The scheme is registered as secure and CORS-enabled before its handler is added, so pages
  // served from it are treated as secure origins.
  webkit_security_manager_register_uri_scheme_as_secure(security, "tavin");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "tavin");
  // The raw App pointer is the handler's data. It stays valid because the App owns the web context
  // and releases it in its destructor.
  webkit_web_context_register_uri_scheme(web, "tavin", serve_scheme, app.get(), nullptr);

  // GTK drops a close request to a window while a modal question of the program is open; the
  // window still sees it, so that it is taken once the question has gone.
  gdk_event_handler_set(
      +[](GdkEvent* event, gpointer data) {
        // Only delete events are looked at. Every event, these included, still goes on to
        // gtk_main_do_event, so GTK handles it as usual.
        if (event->type == GDK_DELETE) {
          guarded([&] { static_cast<App*>(data)->close_arriving(event->any.window); });
        }
        gtk_main_do_event(event);
      },
      app.get(), nullptr);

  // The automation-started handler is connected only when automation is allowed.
  webkit_web_context_set_automation_allowed(web, app->automation_);
  if (app->automation_) {
    g_signal_connect(web, "automation-started", G_CALLBACK(on_automation_started), app.get());
  }
  return app;
}

// A plain handler replaces the GDK hook first, so no event reaches this App while it is being
// taken down. The windows then go before the web context they use is released.
App::~App() {
  gdk_event_handler_set(
      +[](GdkEvent* event, gpointer) { gtk_main_do_event(event); }, nullptr, nullptr);
  // Each AppWindow disconnects its handlers before destroying its GTK window, so clearing the list
  // does not call back into window_destroyed.
  windows_.clear();
  if (web_context_) {
    g_signal_handlers_disconnect_by_data(web_context_, this);
    g_object_unref(web_context_);
  }
}

// Specs with create false are skipped, and the first failing window or setup hook ends run with
// the "Failed to setup app: " prefix. gtk_main runs only when a live window exists; otherwise the
// exit hooks run at once. A run that gets through start-up returns 0.
std::expected<int, std::string> App::run() {
  for (const auto& spec : context_.config.app.windows) {
    if (!spec.create) continue;
    if (auto w = create_window(spec); !w) {
      return std::unexpected("Failed to setup app: " + w.error());
    }
  }
  for (auto& plugin : setup_.plugins) {
    if (plugin.on_start) plugin.on_start(*this);
  }
  if (setup_.setup) {
    if (auto r = setup_.setup(*this); !r) {
      return std::unexpected("Failed to setup app: " + r.error());
    }
  }
  // running_ lets window_destroyed quit the loop only while it runs. A window destroyed during
  // setup therefore does not call gtk_main_quit before gtk_main has started.
  running_ = true;
  if (!windows().empty()) gtk_main();
  running_ = false;
  for (auto& plugin : setup_.plugins) {
    if (plugin.on_exit) guarded([&] { plugin.on_exit(); });
  }
  return 0;
}

void App::emit(std::string_view event, const nlohmann::json& payload) {
  // The event name is copied into a string because the view may not outlive the call. The closure
  // reaches whichever windows are alive when it runs on the main loop.
  run_on_main([this, event = std::string(event), payload] {
    for (auto* w : windows()) w->emit(event, payload);
  });
}

void App::spawn(std::function<void()> task) { framework_runtime().spawn(std::move(task)); }

// Windows that are no longer alive are skipped, and the first live window with the label is
// returned.
Window* App::get_window(std::string_view label) {
  for (auto& w : windows_) {
    if (w->alive() && w->label() == label) return w.get();
  }
  return nullptr;
}

std::vector<Window*> App::windows() {
  std::vector<Window*> out;
  for (auto& w : windows_) {
    if (w->alive()) out.push_back(w.get());
  }
  return out;
}

// Rejects an empty label and a label already used by a live window, and passes on any failure of
// AppWindow::create. windows_ owns the new window; the caller gets a plain pointer to it.
std::expected<Window*, std::string> App::create_window(const WindowSpec& spec) {
  if (spec.label.empty()) return std::unexpected(std::string("a window needs a label"));
  if (get_window(spec.label)) {
    return std::unexpected("a window with label `" + spec.label + "` already exists");
  }
  auto w = AppWindow::create(*this, spec);
  if (!w) return std::unexpected(w.error());
  windows_.push_back(std::move(*w));
  return windows_.back().get();
}

void App::window_event(AppWindow& window, const WindowEvent& event) {
  for (auto& listener : setup_.window_listeners) listener(window, event);
}

// Finds the live window whose native GDK window is the target of the delete event, and tells it
// that a close request is on its way.
void App::close_arriving(GdkWindow* window) {
  for (auto& w : windows_) {
    if (w->alive() && gtk_widget_get_window(w->widget()) == window) w->close_arriving();
  }
}

// Called from AppWindow::on_destroy while GTK's destroy signal is still running. Deleting the
// object here would free the AppWindow whose handler is still on the stack, so ownership is
// released and the delete is queued as an idle callback.
void App::window_destroyed(AppWindow& window) {
  text_pieces_.drop(window.label());
  std::erase(automation_handed_, &window);
  // The object goes once GTK has finished with the signal that destroyed it.
  for (auto it = windows_.begin(); it != windows_.end(); ++it) {
    if (it->get() != &window) continue;
    auto* dead = it->release();
    windows_.erase(it);
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        +[](gpointer p) -> gboolean {
          delete static_cast<AppWindow*>(p);
          return G_SOURCE_REMOVE;
        },
        dead, nullptr);
    break;
  }
  // Once the last live window is gone while the loop runs, gtk_main returns and run goes on to the
  // exit hooks.
  if (running_ && windows().empty()) gtk_main_quit();
}

// Hands each live window's view out at most once, tracked in automation_handed_. After that it
// builds a new window from the first configured spec, or a default spec when none is configured.
// It returns nullptr when that window cannot be created.
WebKitWebView* App::automation_view() {
  for (auto& w : windows_) {
    if (w->alive() && std::find(automation_handed_.begin(), automation_handed_.end(), w.get()) ==
                          automation_handed_.end()) {
      automation_handed_.push_back(w.get());
      return w->view();
    }
  }
  WindowSpec spec =
      context_.config.app.windows.empty() ? WindowSpec{} : context_.config.app.windows.front();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::system_clock::now().time_since_epoch())
                .count();
  spec.label = "tavin-" + std::to_string(ms);
  // When the label is taken, the number is raised until it is free: if "tavin-1000" exists, the
  // next try is "tavin-1001", then "tavin-1002".
  for (int n = 1; get_window(spec.label); ++n) spec.label = "tavin-" + std::to_string(ms + n);
  auto w = create_window(spec);
  if (!w) return nullptr;
  // create_window returned windows_.back(), which is an AppWindow, so the cast gives back the
  // object just made.
  auto* created = static_cast<AppWindow*>(*w);
  automation_handed_.push_back(created);
  return created->view();
}

// Looks up the state stored for the type; a type with no state throws out_of_range naming the
// type.
void* App::state_ptr(std::type_index type) {
  void* p = setup_.states.get(type);
  if (!p) throw std::out_of_range("state not managed: " + std::string(type.name()));
  return p;
}

}  // namespace tavin::framework::gtk
