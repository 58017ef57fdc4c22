#include "lib/app_setup.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "framework/plugins/analytics.hpp"
#include "framework/runtime.hpp"
#include "lib/window_events.hpp"
#include "tests/native/framework/fake_app.hpp"

namespace tavin {
namespace {

using framework::RgbaImage;
using framework::WindowEvent;
using framework::testing::FakeApp;
using framework::testing::FakeWindow;
namespace fs = std::filesystem;

struct Recorder {
  std::vector<std::string> events;
  std::shared_ptr<framework::plugins::AnalyticsClient> client() {
    return std::make_shared<framework::plugins::AnalyticsClient>(
        framework::plugins::AnalyticsSettings{.app_key = "A-EU-0123456789",
                                              .endpoint = "http://127.0.0.1:9/",
                                              .app_version = "1.0.2",
                                              .timeout_seconds = 1},
        [this](const std::string&, const std::string&, const std::string& body) {
          for (auto& e : nlohmann::json::parse(body)) events.push_back(e["eventName"]);
          return true;
        });
  }
};

TEST(SetupApp, EveryWindowGetsTheIconDecodedAnewAndAppStartedIsRecorded) {
  FakeApp app;
  Recorder sent;
  auto client = sent.client();
  app.states.manage(client);
  FakeWindow main(app, "main"), other(app, "tavin-1");
  app.window_list = {&main, &other};
  int decodes = 0;
  const std::uint8_t png[] = {1, 2, 3};
  auto decode = [&](std::span<const std::uint8_t> bytes) -> std::optional<RgbaImage> {
    ++decodes;
    EXPECT_EQ(bytes.size(), 3u);
    return RgbaImage{std::vector<std::uint8_t>(512 * 512 * 4, 7), 512, 512};
  };
  EXPECT_TRUE(setup_app(app, png, decode).has_value());
  EXPECT_EQ(decodes, 2);
  ASSERT_TRUE(main.icon && other.icon);
  EXPECT_EQ(main.icon->width, 512u);
  client->exit();
  EXPECT_EQ(sent.events, (std::vector<std::string>{"app_started", "app_exited"}));
  framework::shutdown_framework_runtime();
}

TEST(SetupApp, DecodeAndIconFailuresAreDroppedAndAppStartedStillGoes) {
  FakeApp app;
  Recorder sent;
  auto client = sent.client();
  app.states.manage(client);
  FakeWindow failing(app, "main"), plain(app, "tavin-1");
  failing.fail = "set icon failed";
  app.window_list = {&failing, &plain};
  auto throwing = [](std::span<const std::uint8_t>) -> std::optional<RgbaImage> {
    throw std::runtime_error("decoder broke");
  };
  EXPECT_TRUE(setup_app(app, {}, throwing).has_value());
  EXPECT_FALSE(plain.icon.has_value());
  auto nothing = [](std::span<const std::uint8_t>) -> std::optional<RgbaImage> {
    return std::nullopt;
  };
  EXPECT_TRUE(setup_app(app, {}, nothing).has_value());
  EXPECT_FALSE(plain.icon.has_value());
  client->exit();
  EXPECT_EQ(sent.events, (std::vector<std::string>{"app_started", "app_started", "app_exited"}));
  framework::shutdown_framework_runtime();
}

TEST(SetupApp, WithoutAnalyticsStateItStillSucceeds) {
  FakeApp app;
  EXPECT_TRUE(setup_app(app, {}, [](auto) { return std::nullopt; }).has_value());
}

class ExtractionFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("tavin-close-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path folder(const std::string& name) {
    auto p = root / name;
    fs::create_directories(p / "inner");
    std::ofstream(p / "inner" / "file.txt") << "x";
    return p;
  }
  fs::path root;
};

using Map = std::map<std::string, std::string>;

TEST_F(ExtractionFolders, EmptiesTheStateAndDeletesEveryFolder) {
  framework::Guarded<Map> state;
  auto a = folder("a"), b = folder("b");
  (**state.lock())["/x/a.zip"] = a.string();
  (**state.lock())["/x/b.tar.gz"] = b.string();
  (**state.lock())["/x/gone.zip"] = (root / "never-made").string();
  remove_extraction_folders(state);
  EXPECT_FALSE(fs::exists(a));
  EXPECT_FALSE(fs::exists(b));
  EXPECT_TRUE(fs::exists(root));
  EXPECT_TRUE((**state.lock()).empty());
}

TEST_F(ExtractionFolders, PoisonedLockSkipsTheCleanUp) {
  framework::Guarded<Map> state;
  auto a = folder("a");
  (**state.lock())["/x/a.zip"] = a.string();
  try {
    auto held = state.lock();
    throw std::runtime_error("holder failed");
  } catch (const std::runtime_error&) {
  }
  remove_extraction_folders(state);
  EXPECT_TRUE(fs::exists(a));
}

TEST(WindowEvents, OnlyACloseRequestActs) {
  FakeApp app;
  FakeWindow window(app, "main");
  // No state is managed here: any event other than a close request must not even look.
  for (auto kind :
       {WindowEvent::Kind::Resized, WindowEvent::Kind::Moved, WindowEvent::Kind::Focused,
        WindowEvent::Kind::Destroyed, WindowEvent::Kind::ScaleFactorChanged}) {
    EXPECT_NO_THROW(handle_window_event(window, WindowEvent{.kind = kind}));
  }
  EXPECT_TRUE(window.ops.empty());
}

}  // namespace
}  // namespace tavin
