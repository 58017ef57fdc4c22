/*
 * Tests app setup and the window-event listener against fake app and window objects. setup_app
 * decodes the icon bytes through a caller-supplied decoder and applies the image to every listed
 * window and to windows made later. It still succeeds when decoding throws, yields nothing, or
 * setting an icon fails. Each call sends an app_started analytics event when a client is managed
 * in the app states. The CloseRequest fixture records extraction folders in a managed
 * ArchiveExtractionState and checks that only a close request deletes them and empties the map,
 * and that a poisoned lock makes the listener skip the clean-up.
 */
#include "lib/app_setup.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "commands/filesystem/archive_state.hpp"
#include "framework/plugins/analytics.hpp"
#include "framework/runtime.hpp"
#include "lib/window_events.hpp"
#include "tests/native/support/fake_app.hpp"
#include "tests/native/support/fake_window.hpp"
#include "tests/native/support/temp_folder.hpp"

namespace tavin {
namespace {

using framework::RgbaImage;
using framework::WindowEvent;
using testing::FakeApp;
using testing::FakeWindow;
using testing::Tasks;
namespace fs = std::filesystem;

// Collects the event names of every analytics batch the client hands to its send function.
struct Recorder {
  std::vector<std::string> events;
  std::shared_ptr<framework::plugins::AnalyticsClient> client() {
    // The send function ignores its first two arguments, parses the body as a JSON array of events
    // and reports success, so each batch counts as delivered.
    return std::make_shared<framework::plugins::AnalyticsClient>(
        framework::plugins::AnalyticsSettings{.app_key = "A-EU-0123456789",
                                              .endpoint = "http://127.0.0.1:9/",
                                              .app_version = "1.0.2",
                                              .timeout_seconds = 1},
        [this](const std::string&, const std::string&, const std::string& body, auto) {
          for (auto& e : nlohmann::json::parse(body)) events.push_back(e["eventName"]);
          return true;
        });
  }
};

TEST(SetupApp, EveryWindowNowAndLaterGetsTheIconAndAppStartedIsRecorded) {
  FakeApp app(Tasks::Immediate);
  Recorder sent;
  auto client = sent.client();
  // Managing the client in the app states is what lets setup_app find it and send app_started.
  app.states.manage(client);
  FakeWindow main(app, "main"), other(app, "tavin-1");
  app.window_list = {&main, &other};
  int decodes = 0;
  const std::uint8_t png[] = {1, 2, 3};
  auto decode = [&](std::span<const std::uint8_t> bytes) -> std::optional<RgbaImage> {
    ++decodes;
    EXPECT_EQ(bytes.size(), 3u);
    // A 512 by 512 image whose bytes are all 7. Only the width is checked later.
    return RgbaImage{std::vector<std::uint8_t>(512 * 512 * 4, 7), 512, 512};
  };
  EXPECT_TRUE(setup_app(app, png, decode).has_value());
  // The decoder ran twice for one setup_app call.
  EXPECT_EQ(decodes, 2);
  // Both windows that already existed get the icon, and the app keeps it for windows made later.
  ASSERT_TRUE(main.icon && other.icon);
  EXPECT_EQ(main.icon->width, 512u);
  ASSERT_TRUE(app.new_window_icon.has_value());
  EXPECT_EQ(app.new_window_icon->width, 512u);
  // exit() queues the app_exited event after app_started.
  client->exit();
  // The sends run in the background; the runtime's end lets them finish.
  framework::shutdown_framework_runtime();
  EXPECT_EQ(sent.events, (std::vector<std::string>{"app_started", "app_exited"}));
}

TEST(SetupApp, DecodeAndIconFailuresAreDroppedAndAppStartedStillGoes) {
  FakeApp app(Tasks::Immediate);
  Recorder sent;
  auto client = sent.client();
  app.states.manage(client);
  FakeWindow failing(app, "main"), plain(app, "tavin-1");
  // Every icon call on the main window fails with this message.
  failing.fails.every = "set icon failed";
  app.window_list = {&failing, &plain};
  auto throwing = [](std::span<const std::uint8_t>) -> std::optional<RgbaImage> {
    throw std::runtime_error("decoder broke");
  };
  // A throwing decoder is caught inside setup_app, so the call still succeeds and no window gets
  // an icon.
  EXPECT_TRUE(setup_app(app, {}, throwing).has_value());
  EXPECT_FALSE(plain.icon.has_value());
  auto nothing = [](std::span<const std::uint8_t>) -> std::optional<RgbaImage> {
    return std::nullopt;
  };
  // A second setup_app on the same app with a decoder that yields nothing also succeeds and sets
  // no icon anywhere.
  EXPECT_TRUE(setup_app(app, {}, nothing).has_value());
  EXPECT_FALSE(plain.icon.has_value());
  EXPECT_FALSE(app.new_window_icon.has_value());
  client->exit();
  framework::shutdown_framework_runtime();
  // Each of the two setup_app calls sent its own app_started.
  EXPECT_EQ(sent.events, (std::vector<std::string>{"app_started", "app_started", "app_exited"}));
}

TEST(SetupApp, WithoutAnalyticsStateItStillSucceeds) {
  FakeApp app(Tasks::Immediate);
  // No analytics client is managed here, so setup_app must work without one.
  EXPECT_TRUE(setup_app(app, {}, [](auto) { return std::nullopt; }).has_value());
}

class CloseRequest : public ::testing::Test {
 protected:
  // The listener reaches the extraction map through the app states, so the state is managed before
  // each test.
  void SetUp() override { app.states.manage(state); }
  // Makes a folder holding inner/file.txt and records it in the map under "/archives/<name>.zip".
  // The archive path need not exist.
  fs::path folder(const std::string& name) {
    auto p = root / name;
    fs::create_directories(p / "inner");
    std::ofstream(p / "inner" / "file.txt") << "x";
    (**state->lock())["/archives/" + name + ".zip"] = p.string();
    return p;
  }

  // Declared before root, so the temp folder exists when root is initialised from it.
  testing::TempFolder scratch_{"tavin-close"};
  fs::path root = scratch_.path();
  FakeApp app{Tasks::Immediate};
  std::shared_ptr<ArchiveExtractionState> state = std::make_shared<ArchiveExtractionState>();
  FakeWindow window{app, "tavin-2"};
};

TEST_F(CloseRequest, DeletesEveryExtractionFolderOfEveryWindowAndEmptiesTheState) {
  auto a = folder("a"), b = folder("b");
  (**state->lock())["/archives/gone.zip"] = (root / "never-made").string();
  handle_window_event(window, WindowEvent{.kind = WindowEvent::Kind::CloseRequested});
  EXPECT_FALSE(fs::exists(a));
  EXPECT_FALSE(fs::exists(b));
  // Only the recorded folders go, and their common parent stays.
  EXPECT_TRUE(fs::exists(root));
  EXPECT_TRUE((**state->lock()).empty());
  // The close itself is the framework's; the listener asks the window for nothing.
  EXPECT_TRUE(window.calls.empty());
}

TEST_F(CloseRequest, OtherEventsLeaveTheFoldersAlone) {
  auto a = folder("a");
  // Window events other than CloseRequested leave the folders on disk and the record in the map.
  for (auto kind :
       {WindowEvent::Kind::Resized, WindowEvent::Kind::Moved, WindowEvent::Kind::Focused,
        WindowEvent::Kind::Destroyed, WindowEvent::Kind::ScaleFactorChanged}) {
    handle_window_event(window, WindowEvent{.kind = kind});
  }
  EXPECT_TRUE(fs::exists(a));
  EXPECT_EQ((**state->lock()).size(), 1u);
}

// Leaving the lock scope by an exception marks the state poisoned. The close listener must then
// neither throw nor delete anything.
TEST_F(CloseRequest, PoisonedLockSkipsTheCleanUp) {
  auto a = folder("a");
  try {
    auto held = state->lock();
    throw std::runtime_error("holder failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_NO_THROW(
      handle_window_event(window, WindowEvent{.kind = WindowEvent::Kind::CloseRequested}));
  EXPECT_TRUE(fs::exists(a));
}

}  // namespace
}  // namespace tavin
