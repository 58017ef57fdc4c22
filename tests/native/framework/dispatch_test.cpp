/*
 * Checks dispatch, which routes a request through the AppSetup that Builder produces. sample_setup
 * registers a plugin with one command and a state, one more plugin command registered directly,
 * and a program handler that claims only "known". Names beginning with plugin: are looked up only
 * in the command table; other names go to the handler. A miss on either path rejects with "Command
 * <name> not found". An optional access_check runs only before plugin commands.
 */
#include <gtest/gtest.h>

#include "framework/builder.hpp"
#include "tests/native/support/fake_app.hpp"
#include "tests/native/support/fake_request.hpp"

namespace tavin::framework {
namespace {

using tavin::testing::FakeApp;
using tavin::testing::FakeRequest;
using tavin::testing::Tasks;

// Its presence in setup.states after building shows the plugin's register_state ran.
struct Counter {
  int value = 0;
};

AppSetup sample_setup(std::vector<std::string>& handled) {
  Plugin plugin;
  plugin.name = "sample";
  plugin.commands["plugin:sample|echo"] = [](const std::shared_ptr<CommandRequest>& r) {
    // Echoes the args back as JSON text, so the answer shows what the request carried.
    r->resolve(r->args().dump());
  };
  plugin.register_state = [](StateStore& s) { s.manage(std::make_shared<Counter>()); };
  auto builder = Builder::default_builder();
  builder.plugin(std::move(plugin))
      .register_plugin_command("plugin:window|show",
                               [](const std::shared_ptr<CommandRequest>& r) { r->resolve("null"); })
      .invoke_handler([&handled](const std::shared_ptr<CommandRequest>& r) {
        // Returning false hands the request back to dispatch, which then answers not found.
        if (r->name() != "known") return false;
        handled.emplace_back(r->name());
        r->resolve("1");
        return true;
      });
  // take is called on the moved builder, producing the AppSetup that dispatch reads.
  return std::move(builder).take();
}

TEST(Dispatch, RoutesPluginNamesToTheTableAndOthersToTheHandler) {
  FakeApp app(Tasks::Immediate);
  std::vector<std::string> handled;
  auto setup = sample_setup(handled);
  // Matching is exact: a different case or a trailing space misses, and the name appears verbatim
  // in the rejection.
  struct Case {
    const char* name;
    const char* answer;
  } cases[] = {
      {"known", "ok 1"},
      {"plugin:sample|echo", "ok {\"a\":1}"},
      {"plugin:window|show", "ok null"},
      {"unknown", "err \"Command unknown not found\""},
      {"Known", "err \"Command Known not found\""},
      {"known ", "err \"Command known  not found\""},
      {"plugin:sample|missing", "err \"Command plugin:sample|missing not found\""},
      // A plugin name never reaches the program's handler.
      {"plugin:known", "err \"Command plugin:known not found\""},
  };
  for (auto& c : cases) {
    auto request = std::make_shared<FakeRequest>(c.name, nlohmann::json{{"a", 1}}, app);
    dispatch(setup, request, "tavin://localhost/");
    ASSERT_EQ(request->answers().size(), 1u) << c.name;
    EXPECT_EQ(request->answers()[0], c.answer) << c.name;
  }
  // Only the exact name reached the program's handler.
  EXPECT_EQ(handled, std::vector<std::string>{"known"});
  EXPECT_NE(setup.states.get<Counter>(), nullptr);
}

TEST(Dispatch, AccessCheckGuardsOnlyPluginCommands) {
  FakeApp app(Tasks::Immediate);
  std::vector<std::string> handled;
  auto setup = sample_setup(handled);
  std::vector<std::string> checked;
  // Records each call and allows only the main window; returning text refuses the request with
  // that text as its rejection.
  setup.access_check = [&](const CommandRequest& r,
                           std::string_view url) -> std::optional<std::string> {
    checked.push_back(std::string(r.name()) + " " + std::string(url));
    if (r.window_label() == "main") return std::nullopt;
    return "Command " + std::string(r.name()) + " not allowed by ACL";
  };
  auto allowed = std::make_shared<FakeRequest>("plugin:sample|echo", nlohmann::json::object(), app);
  dispatch(setup, allowed, "tavin://localhost/");
  EXPECT_EQ(allowed->answers(), std::vector<std::string>{"ok {}"});

  auto refused = std::make_shared<FakeRequest>("plugin:sample|echo", nlohmann::json::object(), app,
                                               false, "other");
  dispatch(setup, refused, "tavin://localhost/");
  EXPECT_EQ(refused->answers(),
            std::vector<std::string>{"err \"Command plugin:sample|echo not allowed by ACL\""});

  auto program =
      std::make_shared<FakeRequest>("known", nlohmann::json::object(), app, false, "other");
  dispatch(setup, program, "tavin://localhost/");
  EXPECT_EQ(program->answers(), std::vector<std::string>{"ok 1"});
  // Two checks, one per plugin request; the program command "known" from window "other" passed
  // without one.
  EXPECT_EQ(checked.size(), 2u);
}

TEST(Dispatch, RejectionTextIsAJsonStringEvenForOddNames) {
  // Quotes and backslashes are escaped, and the invalid byte 0xFF becomes U+FFFD (EF BF BD), so
  // any name yields valid JSON.
  EXPECT_EQ(json_text("a\"b\\c"), R"("a\"b\\c")");
  EXPECT_EQ(json_text(std::string("bad \xff byte")), "\"bad \xEF\xBF\xBD byte\"");
}

TEST(StateStore, KeepsTheFirstValuePerType) {
  StateStore states;
  EXPECT_EQ(states.get<Counter>(), nullptr);
  // manage returns true only for the first value of a type; the second is refused and the first
  // stays, so get still reads 1.
  EXPECT_TRUE(states.manage(std::make_shared<Counter>(Counter{1})));
  EXPECT_FALSE(states.manage(std::make_shared<Counter>(Counter{2})));
  EXPECT_EQ(states.get<Counter>()->value, 1);
}

}  // namespace
}  // namespace tavin::framework
