#pragma once

#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/app_context.hpp"
#include "framework/app_handle.hpp"
#include "framework/asset_warmup.hpp"
#include "framework/builder.hpp"
#include "framework/gtk/text_pieces.hpp"

typedef struct _GdkWindow GdkWindow;
typedef struct _WebKitWebContext WebKitWebContext;
typedef struct _WebKitWebView WebKitWebView;

namespace tavin::framework::gtk {

class AppWindow;

// Why local storage is kept in memory only: the folder it should live in, and the reason.
struct StorageFailure {
  std::string folder;
  std::string reason;
};

// The running application on GTK and WebKitGTK: one web context for every window, the app's
// scheme, the page bridge, events and window events.
class App final : public AppHandle {
 public:
  // Initialises GTK and the web context (storage, scheme, automation). Must run on the main
  // thread before any window exists.
  static std::expected<std::unique_ptr<App>, std::string> build(AppSetup setup, AppContext context);
  ~App() override;

  // Creates the start-up windows, runs the plugins' start hooks and the setup hook, then the
  // event loop until the last window has closed; then the plugins' exit hooks. Returns the exit
  // status, or the failure of the start ("Failed to setup app: ...").
  std::expected<int, std::string> run();

  void emit(std::string_view event, const nlohmann::json& payload) override;
  void spawn(std::function<void()> task) override;
  Window* get_window(std::string_view label) override;
  std::vector<Window*> windows() override;
  std::expected<Window*, std::string> create_window(const WindowSpec& spec) override;
  const AppContext* context() const override { return &context_; }
  // Set when the storage folder could not be made: the page's storage then lasts one run.
  const std::optional<StorageFailure>& storage_failure() const { return storage_failure_; }
  void set_new_window_icon(RgbaImage icon) override { new_window_icon_ = std::move(icon); }

  // For the windows.
  WebKitWebContext* web_context() const { return web_context_; }
  AssetWarmup* asset_warmup() const { return warmup_.get(); }
  const std::string& token() const { return token_; }
  bool automation() const { return automation_; }
  const AppSetup& setup() const { return setup_; }
  const WindowHooks& window_hooks() const { return setup_.window_hooks; }
  TextPieces& text_pieces() { return text_pieces_; }
  // The icon a window gets when it is created.
  const RgbaImage& new_window_icon() const {
    return new_window_icon_ ? *new_window_icon_ : context_.default_window_icon;
  }
  void window_event(AppWindow& window, const WindowEvent& event);
  void window_destroyed(AppWindow& window);
  // Hands a view to an automation session: the first window's not yet handed out, else a new
  // window's.
  WebKitWebView* automation_view();

 protected:
  void* state_ptr(std::type_index type) override;

 private:
  App(AppSetup setup, AppContext context);
  // A close request to the window drawn on `window` is on its way to GTK.
  void close_arriving(GdkWindow* window);

  AppSetup setup_;
  AppContext context_;
  std::string token_;
  bool automation_ = false;
  WebKitWebContext* web_context_ = nullptr;
  // Declared after the context, whose asset table it reads, so it ends first.
  std::unique_ptr<AssetWarmup> warmup_;
  TextPieces text_pieces_;
  std::vector<std::unique_ptr<AppWindow>> windows_;
  std::vector<AppWindow*> automation_handed_;
  std::optional<RgbaImage> new_window_icon_;
  std::optional<StorageFailure> storage_failure_;
  bool running_ = false;
};

}  // namespace tavin::framework::gtk
