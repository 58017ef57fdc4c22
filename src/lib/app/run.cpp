#include "lib/run.hpp"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "config/app_context.hpp"
#include "config/page_assets.hpp"
#include "fonts/fonts_plugin.hpp"
#include "framework/access_check.hpp"
#include "framework/automation.hpp"
#include "framework/builder.hpp"
#include "framework/gtk/app.hpp"
#include "framework/gtk/desktop.hpp"
#include "framework/gtk/dialog_host.hpp"
#include "framework/gtk/png.hpp"
#include "framework/plugins/analytics.hpp"
#include "framework/plugins/core_commands.hpp"
#include "framework/plugins/dialog.hpp"
#include "framework/plugins/fs.hpp"
#include "framework/plugins/opener.hpp"
#include "framework/plugins/shell.hpp"
#include "framework/storage_folder.hpp"
#include "lib/app_setup.hpp"
#include "lib/program_state.hpp"
#include "lib/router.hpp"
#include "lib/window_events.hpp"

// The application icon, embedded by the build.
extern "C" const unsigned char tavin_app_icon_png[];
extern "C" const unsigned char tavin_app_icon_png_end[];

#ifndef TAVIN_ANALYTICS_KEY
#define TAVIN_ANALYTICS_KEY ""
#endif
#ifndef TAVIN_ANALYTICS_ENDPOINT
#define TAVIN_ANALYTICS_ENDPOINT ""
#endif

namespace tavin {
namespace {

constexpr std::size_t kContextStack = 8 * 1024 * 1024;

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  std::fflush(stderr);
  // Other threads may still run: leave without running static destructors under them.
  std::_Exit(101);
}

struct ContextJob {
  framework::AssetTable assets;
  std::optional<framework::AppContext> context;
  std::string failure;
};

void* build_context(void* arg) {
  auto* job = static_cast<ContextJob*>(arg);
  try {
    job->context = config::build_app_context(std::move(job->assets));
  } catch (const std::exception& e) {
    job->failure = e.what();
  } catch (...) {
    job->failure = "unknown failure";
  }
  return nullptr;
}

// Builds the context on a thread of its own with an 8 MiB stack and waits for it.
framework::AppContext build_context_on_thread(framework::AssetTable assets) {
  ContextJob job{std::move(assets), std::nullopt, {}};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  int rc = pthread_attr_setstacksize(&attr, kContextStack);
  pthread_t thread{};
  if (rc == 0) rc = pthread_create(&thread, &attr, build_context, &job);
  pthread_attr_destroy(&attr);
  if (rc != 0) fail(std::string("unable to create thread with 8MiB stack: ") + std::strerror(rc));
  pthread_setname_np(thread, "app-context");
  pthread_join(thread, nullptr);
  if (!job.context) {
    std::fprintf(stderr, "thread 'app-context' failed: %s\n", job.failure.c_str());
    fail("failed to create the generated application context");
  }
  return std::move(*job.context);
}

// Local storage lives in memory only: say so on standard error and, once, in a message dialog.
void report_storage_failure(const framework::gtk::StorageFailure& failure,
                            const std::shared_ptr<framework::plugins::DialogHost>& host,
                            const std::shared_ptr<framework::plugins::DialogAnswers>& answers) {
  std::fprintf(stderr,
               "tavin: local storage is kept in memory only: cannot use the folder %s: %s\n",
               failure.folder.c_str(), failure.reason.c_str());
  std::fflush(stderr);
  framework::MessageDialogOptions options;
  options.message = framework::storage_failure_message(failure.folder, failure.reason);
  options.kind = "warning";
  framework::plugins::show_message(host, answers, nullptr, options, [](bool) {});
}

}  // namespace

void run() {
  using namespace framework;
  AssetTable assets = config::page_assets();
  // Looked up while the rest starts; the first window takes the answer.
  Plugin font_families = fonts::fonts_plugin(assets);
  auto builder = Builder::default_builder();

  // Automated runs may send to a service of the test's own instead.
  auto analytics = std::make_shared<plugins::AnalyticsClient>(
      plugins::AnalyticsSettings{
          .app_key = test_setting("TAVIN_TEST_ANALYTICS_KEY").value_or(TAVIN_ANALYTICS_KEY),
          .endpoint = test_setting("TAVIN_TEST_ANALYTICS_URL").value_or(TAVIN_ANALYTICS_ENDPOINT),
          .app_version = config::kVersion,
          .timeout_seconds = 10},
      plugins::curl_analytics_transport());
  auto desktop = std::make_shared<gtk::GioDesktop>();
  // Automated runs take the dialogs' answers from a file; nothing else ever reads it.
  std::shared_ptr<plugins::DialogAnswers> answers;
  if (auto file = dialog_answers_file()) answers = plugins::DialogAnswers::from_file(*file);
  auto dialogs = std::make_shared<gtk::GtkDialogHost>();
  builder.plugin(plugins::analytics_plugin(analytics))
      .plugin(plugins::opener_plugin(desktop))
      .plugin(plugins::dialog_plugin(dialogs, answers))
      .plugin(plugins::fs_plugin())
      .plugin(plugins::shell_plugin(desktop))
      .plugin(std::move(font_families));

  manage_program_state(builder);

  builder.invoke_handler(handle_invoke);
  builder.on_window_event(handle_window_event);
  builder.on_window_event(plugins::forward_window_event);
  builder.setup([](AppHandle& app) {
    std::span<const std::uint8_t> icon(
        tavin_app_icon_png, static_cast<std::size_t>(tavin_app_icon_png_end - tavin_app_icon_png));
    return setup_app(app, icon, gtk::decode_png);
  });

  AppContext context = build_context_on_thread(std::move(assets));

  // The framework's own command namespaces, checked against the capability like the plugins'.
  builder.plugin(plugins::core_plugin());
  if (context.access.capability) {
    builder.access_check(capability_access_check(
        std::make_shared<const ResolvedCapability>(*context.access.capability)));
  }

  auto app = gtk::App::build(std::move(builder).take(), std::move(context));
  if (!app) fail("error while running tavin application: " + app.error());
  if (const auto& failure = (*app)->storage_failure()) {
    report_storage_failure(*failure, dialogs, answers);
  }
  auto status = (*app)->run();
  if (!status) fail(status.error());
  app->reset();
  // The last window is gone: the process ends now. HTTP work still under way on the framework's
  // runtime (an update check, an analytics send) is left behind rather than waited for, so
  // neither the runtime's workers nor static destructors get a chance to hold the exit up.
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(*status);
}

}  // namespace tavin
