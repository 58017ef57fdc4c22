/*
 * Tests the commands that read and set the main window's geometry, both through the router
 * (handle_invoke with a FakeRequest) and by calling get_window_bounds and set_window_bounds
 * directly. Each test sets up a FakeWindow labelled "main" inside a FakeApp. It then checks the
 * reply text and the ordered list of operations the window recorded. Reads turn physical pixels
 * into logical ones by dividing by the scale factor, without rounding. Sets apply the minimum size
 * first, then either leave the maximized state and resize, or centre and maximize. The first
 * window operation that fails ends the command with its text.
 */
#include "lib/window_bounds.hpp"

#include <gtest/gtest.h>

#include "framework/reply_json.hpp"
#include "lib/router.hpp"
#include "tests/native/support/fake_app.hpp"
#include "tests/native/support/fake_request.hpp"
#include "tests/native/support/fake_window.hpp"

namespace tavin {
namespace {

using nlohmann::json;
using testing::FakeApp;
using testing::FakeRequest;
using testing::FakeWindow;
using Calls = std::vector<std::string>;

class WindowBoundsTest : public ::testing::Test {
 protected:
  // app_ is declared before main_, so it is built first and main_ can keep a reference to it.
  // Listing main_ in window_list is what lets the commands find the window labelled "main".
  WindowBoundsTest() : main_(app_, "main") { app_.window_list = {&main_}; }

  testing::Reply serve(const std::string& name, json args) {
    // The request comes from a window labelled "tavin-1", not "main", so a passing test shows the
    // commands look up the main window by name rather than using the caller's window.
    auto request = std::make_shared<FakeRequest>(name, std::move(args), app_, false, "tavin-1");
    // A true result means the router recognised the command name. The answer may still be a
    // rejection.
    EXPECT_TRUE(handle_invoke(request));
    // If no answer arrives, this yields a failed reply with empty text, so the assertions report a
    // failure instead of dereferencing an empty optional.
    return request->wait().value_or(testing::Reply{false, ""});
  }

  FakeApp app_;
  FakeWindow main_;
};

TEST_F(WindowBoundsTest, ReadsLogicalPixelsWithoutRounding) {
  main_.scale = 1.5;
  main_.size = {1800, 1200};
  main_.position = {-15, 30};
  auto reply = serve("get_window_bounds", json::object());
  ASSERT_TRUE(reply.ok) << reply.json;
  // Each physical value is divided by 1.5: 1800 gives 1200, 1200 gives 800, -15 gives -10 and 30
  // gives 20. Negative positions pass through unchanged in sign.
  EXPECT_EQ(reply.json, R"({"width":1200.0,"height":800.0,"x":-10.0,"y":20.0,"maximized":false})");
  // Shows the order of the reads: the scale comes first because every other value is divided by
  // it.
  EXPECT_EQ(main_.calls, (Calls{"scale_factor", "inner_size", "outer_position", "is_maximized"}));

  main_.size = {1001, 1200};
  auto bounds = get_window_bounds(app_);
  ASSERT_TRUE(bounds.has_value());
  // 1001 / 1.5 is 667.333…; the next line shows it is not rounded to a whole pixel.
  EXPECT_DOUBLE_EQ(bounds->width, 1001 / 1.5);
  EXPECT_NE(bounds->width, 667.0);
}

TEST_F(WindowBoundsTest, AFailingReadEndsTheCommandWithItsText) {
  main_.fails.only = "inner_size";
  auto reply = serve("get_window_bounds", json::object());
  EXPECT_FALSE(reply.ok);
  EXPECT_EQ(reply.json, R"("inner_size failed")");
  // scale_factor succeeded and inner_size failed. Nothing after the failure was read, and the
  // reply text is the window's own error text as a JSON string.
  EXPECT_EQ(main_.calls, (Calls{"scale_factor", "inner_size (failed)"}));
}

TEST_F(WindowBoundsTest, AppliesTheStepsInOrder) {
  auto reply = serve("set_window_bounds", {{"width", 1200},
                                           {"height", 800},
                                           {"center", true},
                                           {"maximized", false},
                                           {"minWidth", 800},
                                           {"minHeight", 600}});
  ASSERT_TRUE(reply.ok) << reply.json;
  EXPECT_EQ(reply.json, "null");
  // The current state is checked before sizing, and the window is centred only after its new size
  // is set. No unmaximize appears because the window was not maximized.
  EXPECT_EQ(main_.calls, (Calls{"set_min_inner_size 800x600", "is_maximized",
                                "set_inner_size 1200x800", "center"}));
}

TEST_F(WindowBoundsTest, MaximizingIgnoresTheSizeAndCentresFirst) {
  auto reply = serve("set_window_bounds", {{"width", 1000},
                                           {"height", 700},
                                           {"center", true},
                                           {"maximized", true},
                                           {"minWidth", 800},
                                           {"minHeight", 600}});
  ASSERT_TRUE(reply.ok);
  // When maximizing, neither is_maximized nor set_inner_size is called. The window is centred
  // before it is maximized.
  EXPECT_EQ(main_.calls, (Calls{"set_min_inner_size 800x600", "center", "maximize"}));
  EXPECT_TRUE(main_.maximized);
}

TEST_F(WindowBoundsTest, LeavesTheMaximizedStateBeforeSizing) {
  main_.maximized = true;
  auto reply = serve("set_window_bounds", {{"width", 900},
                                           {"height", 650.5},
                                           {"center", false},
                                           {"maximized", false},
                                           {"minWidth", 800},
                                           {"minHeight", 600}});
  ASSERT_TRUE(reply.ok);
  // The half pixel survives into the logged size; FakeWindow prints 650.5 with its trailing zeros
  // removed.
  EXPECT_EQ(main_.calls, (Calls{"set_min_inner_size 800x600", "is_maximized", "unmaximize",
                                "set_inner_size 900x650.5"}));
  EXPECT_FALSE(main_.maximized);
}

TEST_F(WindowBoundsTest, AFailingStepStopsAndKeepsWhatWasDone) {
  main_.fails.only = "set_inner_size";
  auto reply = serve("set_window_bounds", {{"width", 900},
                                           {"height", 700},
                                           {"center", true},
                                           {"maximized", false},
                                           {"minWidth", 800},
                                           {"minHeight", 600}});
  EXPECT_FALSE(reply.ok);
  EXPECT_EQ(reply.json, R"("set_inner_size failed")");
  EXPECT_EQ(main_.calls,
            (Calls{"set_min_inner_size 800x600", "is_maximized", "set_inner_size (failed)"}));
  // The minimum set before the failing step is not undone.
  EXPECT_EQ(main_.min.width, 800);
}

TEST_F(WindowBoundsTest, TheGetSetCycleKeepsTheSize) {
  main_.scale = 1.25;
  // At scale 1.25, 1251x877 reads as 1000.8x701.6 logical. Setting that back gives 1000.8·1.25 +
  // 0.5 = 1251.5, truncated to 1251, and 877.5 truncated to 877. Five rounds check that the size
  // never drifts.
  main_.size = {1251, 877};
  for (int i = 0; i < 5; ++i) {
    auto bounds = get_window_bounds(app_);
    ASSERT_TRUE(bounds.has_value());
    ASSERT_TRUE(
        set_window_bounds(app_, bounds->width, bounds->height, false, bounds->maximized, 800, 600));
    EXPECT_EQ(main_.size.width, 1251u);
    EXPECT_EQ(main_.size.height, 877u);
  }
}

TEST_F(WindowBoundsTest, WithoutTheMainWindowBothFail) {
  // This window has the request's own label, so only a missing "main" window can explain the
  // failures below.
  FakeWindow other(app_, "tavin-1");
  app_.window_list = {&other};
  EXPECT_EQ(serve("get_window_bounds", json::object()).json, R"("main window not found")");
  EXPECT_EQ(serve("set_window_bounds", {{"width", 1},
                                        {"height", 1},
                                        {"center", true},
                                        {"maximized", true},
                                        {"minWidth", 1},
                                        {"minHeight", 1}})
                .json,
            R"("main window not found")");
  // Neither command touched the other window, not even to read it.
  EXPECT_TRUE(other.calls.empty());
}

}  // namespace
}  // namespace tavin
