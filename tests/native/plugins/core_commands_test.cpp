/*
 * Tests the core plugin's window, webview, event and app commands against fake windows. The
 * fixture registers main and tavin-1 with the fake app, lets the plugin register its state in a
 * StateStore, and keeps the PageCloseRequests that it holds. Each test sends commands through
 * call, naming the calling window as an optional last argument, and checks the JSON text of the
 * reply and the calls each FakeWindow records.
 */
#include "framework/plugins/core_commands.hpp"

#include <memory>
#include <utility>
#include <vector>

#include "plugin_fixture.hpp"
#include "tests/native/support/fake_window.hpp"

namespace tavin::framework::plugins {
namespace {

using nlohmann::json;
using Calls = std::vector<std::string>;

class CoreCommands : public testing::PluginTest {
 protected:
  // main comes first in window_list.
  CoreCommands() : main_(app_, "main"), other_(app_, "tavin-1") {
    app_.window_list = {&main_, &other_};
    StateStore states;
    plugin_.register_state(states);
    close_requests_ = states.get<PageCloseRequests>();
  }
  Plugin plugin_ = core_plugin();
  testing::FakeWindow main_, other_;
  PageCloseRequests* close_requests_ = nullptr;
};

TEST_F(CoreCommands, ControlTheCallingWindowOrTheOneNamed) {
  // With no label the command acts on the caller, tavin-1; with a label it acts on the named
  // window.
  EXPECT_TRUE(call(plugin_, "plugin:window|minimize", json::object(), "tavin-1").ok);
  EXPECT_TRUE(call(plugin_, "plugin:window|show", {{"label", "main"}}, "tavin-1").ok);
  EXPECT_EQ(other_.calls, Calls{"minimize"});
  EXPECT_EQ(main_.calls, Calls{"show"});

  main_.calls.clear();
  // With no caller named, main takes the calls. A toggle first asks is_maximized, then maximizes;
  // the second toggle sees it maximized and unmaximizes, which gives the five calls below.
  EXPECT_TRUE(call(plugin_, "plugin:window|toggle_maximize", json::object()).ok);
  EXPECT_EQ(call(plugin_, "plugin:window|is_maximized", json::object()).json, "true");
  EXPECT_TRUE(call(plugin_, "plugin:window|toggle_maximize", json::object()).ok);
  EXPECT_EQ(main_.calls,
            (Calls{"is_maximized", "maximize", "is_maximized", "is_maximized", "unmaximize"}));

  EXPECT_TRUE(call(plugin_, "plugin:window|set_size", {{"width", 520}, {"height", 700}}).ok);
  EXPECT_EQ(main_.calls.back(), "set_inner_size 520x700");
  // The scale factor comes back as a float, so 2 is written "2.0".
  main_.scale = 2;
  EXPECT_EQ(call(plugin_, "plugin:window|scale_factor", json::object()).json, "2.0");
  EXPECT_EQ(call(plugin_, "plugin:window|inner_size", json::object()).json,
            R"({"width":520,"height":700})");
}

TEST_F(CoreCommands, ReportTheirOwnErrors) {
  EXPECT_EQ(call(plugin_, "plugin:window|show", {{"label", "gone"}}).json,
            text("window not found"));
  EXPECT_EQ(call(plugin_, "plugin:window|set_size", {{"width", "wide"}}).json,
            text("invalid args `width` for command `set_size`: invalid type: string \"wide\", "
                 "expected f64"));
  // fails.only makes the fake fail only its "center" call, and the error text is passed back as it
  // is.
  main_.fails.only = "center";
  EXPECT_EQ(call(plugin_, "plugin:window|center", json::object()).json, text("center failed"));
}

TEST_F(CoreCommands, CreateWindowsOfTheAppsOwnPages) {
  auto made = call(plugin_, "plugin:webview|create_webview_window",
                   {{"options",
                     {{"label", "tavin-1734000000000"},
                      {"title", "Tavin"},
                      {"width", 1200},
                      {"height", 800},
                      {"minWidth", 800},
                      {"minHeight", 600},
                      {"decorations", false},
                      {"visible", false}}}});
  ASSERT_TRUE(made.ok) << made.json;
  ASSERT_EQ(app_.created.size(), 1u);
  const WindowSpec& spec = app_.created[0];
  EXPECT_EQ(spec.label, "tavin-1734000000000");
  // With no url the window shows index.html.
  EXPECT_EQ(spec.url, "index.html");
  EXPECT_EQ(spec.width, 1200);
  EXPECT_EQ(spec.min_height, 600);
  EXPECT_FALSE(spec.decorations);
  EXPECT_FALSE(spec.visible);
  // The opener is hidden: the new window is centred.
  EXPECT_TRUE(spec.center);
  // A centred window carries no x position.
  EXPECT_FALSE(spec.x.has_value());

  EXPECT_TRUE(call(plugin_, "plugin:webview|create_webview_window",
                   {{"options", {{"label", "settings"}, {"url", "/settings"}}}})
                  .ok);
  // The leading slash is dropped: "/settings" becomes "settings".
  EXPECT_EQ(app_.created.back().url, "settings");
  // Other schemes, file URLs, script URLs and protocol-relative URLs are all refused.
  for (const char* url :
       {"https://evil.example/", "file:///etc/passwd", "javascript:alert(1)", "//x.y/z"}) {
    auto refused = call(plugin_, "plugin:webview|create_webview_window",
                        {{"options", {{"label", "w"}, {"url", url}}}});
    EXPECT_EQ(refused.json, text("a window can only show the app's own pages")) << url;
  }
  auto taken =
      call(plugin_, "plugin:webview|create_webview_window", {{"options", {{"label", "main"}}}});
  EXPECT_EQ(taken.json, text("a window with label `main` already exists"));
  // The refused and duplicate requests created nothing, so only the first two windows were made.
  EXPECT_EQ(app_.created.size(), 2u);
}

TEST_F(CoreCommands, NewWindowsCascadeFromTheLastOneOpenedAndStayOnTheWorkArea) {
  main_.visible = true;
  main_.scale = 2;
  main_.position = {200, 100};
  main_.area = {0, 0, 1000, 720};
  std::vector<std::unique_ptr<testing::FakeWindow>> opened;
  // Opens an 800 x 600 window from `from`; it stays open (hidden, as the page makes it).
  auto open = [&](const char* label, const char* from = "main", double width = 800,
                  double height = 600) {
    auto made = call(plugin_, "plugin:webview|create_webview_window",
                     {{"options", {{"label", label}, {"width", width}, {"height", height}}}}, from);
    EXPECT_TRUE(made.ok) << made.json;
    opened.push_back(std::make_unique<testing::FakeWindow>(app_, label));
    opened.back()->area = main_.area;
    app_.window_list.push_back(opened.back().get());
    const WindowSpec& spec = app_.created.back();
    return std::pair{spec.x.value_or(-1), spec.y.value_or(-1)};
  };
  using Place = std::pair<double, double>;
  // Placements step by 32. Main's (200, 100) divided by its scale of 2 gives (100, 50), and one
  // step gives (132, 82); the next is (164, 114).
  EXPECT_EQ(open("tavin-2"), (Place{132, 82}));
  EXPECT_FALSE(app_.created.back().center);
  // The next steps from the last one opened, not from the opener; from a further window too.
  EXPECT_EQ(open("tavin-3"), (Place{164, 114}));
  // One more step would leave the work area at the bottom: back to its corner.
  EXPECT_EQ(open("tavin-4", "tavin-3"), (Place{0, 0}));
  // A shown window is stepped from where it is now.
  opened.back()->visible = true;
  opened.back()->position = {60, 40};
  // Stepped from the shown window's own position, (60, 40) + 32 = (92, 72).
  EXPECT_EQ(open("tavin-5"), (Place{92, 72}));

  // Once the last one has closed, the opener is the start again; a maximized one is none.
  app_.window_list = {&main_, &other_};
  EXPECT_EQ(open("tavin-6"), (Place{132, 82}));
  // A size past what a window can take is placed as the window will take it: the whole area,
  // so at its corner; one below the smallest steps on.
  app_.window_list = {&main_, &other_};
  // A size of 1e12 is taken as the whole area, which leaves only the corner.
  EXPECT_EQ(open("tavin-huge", "main", 1e12, 1e12), (Place{0, 0}));
  app_.window_list = {&main_, &other_};
  // A negative size is raised to the smallest allowed, and the window steps on as usual.
  EXPECT_EQ(open("tavin-tiny", "main", -1e12, -1e12), (Place{132, 82}));
  app_.window_list = {&main_, &other_};
  main_.maximized = true;
  open("tavin-7");
  // A maximized opener gives no start position, so the window is centred.
  EXPECT_TRUE(app_.created.back().center);
  EXPECT_FALSE(app_.created.back().x.has_value());
}

TEST_F(CoreCommands, EventsAndCloseRequestSubscriptions) {
  EXPECT_TRUE(call(plugin_, "plugin:event|emit", {{"event", "ping"}, {"payload", {1, 2}}}).ok);
  ASSERT_EQ(app_.events().size(), 1u);
  EXPECT_EQ(app_.events()[0].payload, json({1, 2}));
  EXPECT_TRUE(call(plugin_, "plugin:event|emit_to", {{"target", "tavin-1"}, {"event", "x"}}).ok);
  EXPECT_EQ(other_.events.size(), 1u);
  // An event name containing a space and "!" is refused.
  EXPECT_FALSE(call(plugin_, "plugin:event|emit", {{"event", "bad name!"}}).ok);

  EXPECT_FALSE(close_requests_->wanted("tavin-1"));
  EXPECT_TRUE(
      call(plugin_, "plugin:event|listen", {{"event", kCloseRequestedEvent}}, "tavin-1").ok);
  // Listening marks only the calling window as wanting close requests; unlistening clears the
  // mark.
  EXPECT_TRUE(close_requests_->wanted("tavin-1"));
  EXPECT_FALSE(close_requests_->wanted("main"));
  EXPECT_TRUE(
      call(plugin_, "plugin:event|unlisten", {{"event", kCloseRequestedEvent}}, "tavin-1").ok);
  EXPECT_FALSE(close_requests_->wanted("tavin-1"));
}

TEST_F(CoreCommands, TellTheAppsIdentity) {
  // Each string reply comes back as a quoted JSON string.
  EXPECT_EQ(call(plugin_, "plugin:app|version", json::object()).json, "\"1.0.2\"");
  EXPECT_EQ(call(plugin_, "plugin:app|name", json::object()).json, "\"tavin\"");
  EXPECT_EQ(call(plugin_, "plugin:app|identifier", json::object()).json, "\"com.brenk.tavin\"");
}

}  // namespace
}  // namespace tavin::framework::plugins
