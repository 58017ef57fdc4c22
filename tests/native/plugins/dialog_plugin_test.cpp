/*
 * Tests the dialog plugin in two modes. With no host, it answers from a file of JSON lines taken
 * in order. With a fake host, it shows dialogs whose options the test inspects afterwards. Each
 * command reads its arguments before any dialog is shown. The window hooks that the builder
 * collects from the core and dialog plugins are also checked.
 */
#include "framework/builder.hpp"
#include "framework/plugins/core_commands.hpp"
#include "framework/plugins/dialog.hpp"
#include "plugin_fixture.hpp"
#include "tests/native/support/fake_window.hpp"
#include "tests/native/support/temp_folder.hpp"

namespace tavin::framework::plugins {
namespace {

using nlohmann::json;

// Records every options value it receives and calls `done` before returning, with the preset
// `paths` or `yes`. This lets each `call` find its answer already there, and lets the test read
// back what the plugin passed.
class FakeHost : public DialogHost {
 public:
  void open(Window*, const FileDialogOptions& o,
            std::function<void(std::optional<std::vector<std::string>>)> done) override {
    opened.push_back(o);
    done(paths);
  }
  void save(Window*, const FileDialogOptions& o,
            std::function<void(std::optional<std::string>)> done) override {
    opened.push_back(o);
    // Save offers only the first preset path; an unset `paths` becomes nullopt, which the plugin
    // replies to as JSON null.
    done(paths ? std::optional<std::string>(paths->front()) : std::nullopt);
  }
  void message(Window*, const MessageDialogOptions& o, std::function<void(bool)> done) override {
    messages.push_back(o);
    done(yes);
  }
  // Unset means the user cancelled; a one-element vector answers a single-file open.
  std::optional<std::vector<std::string>> paths;
  bool yes = false;
  std::vector<FileDialogOptions> opened;
  std::vector<MessageDialogOptions> messages;
};

class DialogPlugin : public testing::PluginTest {};

TEST_F(DialogPlugin, AnswersFromTheAnswersFileInOrder) {
  testing::TempFolder folder("tavin-dialog");
  // With a null host, every answer comes from this file, one line per dialog call in the order the
  // calls are made.
  Plugin plugin = dialog_plugin(
      nullptr,
      DialogAnswers::from_file(folder.write(
          "answers",
          "\"/projects/docs\"\n[\"/a.md\", \"/b.md\"]\nnull\n\ntrue\nfalse\n{}\nnot json\n")));
  EXPECT_EQ(call(plugin, "plugin:dialog|open", {{"options", {{"directory", true}}}}).json,
            "\"/projects/docs\"");
  EXPECT_EQ(call(plugin, "plugin:dialog|open", {{"options", {{"multiple", true}}}}).json,
            R"(["/a.md","/b.md"])");
  EXPECT_EQ(call(plugin, "plugin:dialog|save", json::object()).json, "null");
  // Confirm gets `true` and ask gets `false`, so the blank line after `null` yields no answer of
  // its own.
  EXPECT_EQ(call(plugin, "plugin:dialog|confirm", {{"message", "Close?"}}).json, "true");
  EXPECT_EQ(call(plugin, "plugin:dialog|ask", {{"message", "Close?"}}).json, "false");
  // The message command replies null here, although its answer line holds `{}`.
  EXPECT_EQ(call(plugin, "plugin:dialog|message", {{"message", "Hi"}}).json, "null");
  // Past the last answer every dialog is cancelled.
  EXPECT_EQ(call(plugin, "plugin:dialog|open", json::object()).json, "null");
  EXPECT_EQ(call(plugin, "plugin:dialog|confirm", {{"message", "x"}}).json, "false");
}

TEST_F(DialogPlugin, ShowsDialogsWithTheirOptions) {
  auto host = std::make_shared<FakeHost>();
  Plugin plugin = dialog_plugin(host, nullptr);
  // One path with `multiple` false is answered as a bare string rather than a one-element array.
  host->paths = std::vector<std::string>{"/in.json"};
  auto opened = call(plugin, "plugin:dialog|open",
                     {{"options",
                       {{"multiple", false},
                        {"title", "Import"},
                        {"defaultPath", "tavin-settings.json"},
                        {"filters", {{{"name", "JSON"}, {"extensions", {"json"}}}}}}}});
  EXPECT_EQ(opened.json, "\"/in.json\"");
  // Exactly one open reached the host, and its title and filters arrived parsed from the page's
  // JSON.
  ASSERT_EQ(host->opened.size(), 1u);
  EXPECT_EQ(host->opened[0].title, "Import");
  EXPECT_EQ(host->opened[0].filters[0].extensions, std::vector<std::string>{"json"});
  host->yes = true;
  EXPECT_EQ(
      call(plugin, "plugin:dialog|confirm", {{"message", "m"}, {"title", "t"}, {"kind", "warning"}})
          .json,
      "true");
  // Confirm keeps the page's `kind` and always shows OK and Cancel buttons.
  EXPECT_EQ(host->messages.back().kind, "warning");
  EXPECT_EQ(host->messages.back().buttons, MessageButtons::OkCancel);
  // Clearing the paths makes the fake host cancel, so save replies null.
  host->paths.reset();
  EXPECT_EQ(call(plugin, "plugin:dialog|save", {{"options", {{"defaultPath", "x.json"}}}}).json,
            "null");
}

// Each reply is the reader's reason, prefixed with the argument key and the command name. The host
// stays empty, so shapes are checked before anything is shown.
TEST_F(DialogPlugin, RefusesBadShapesWithoutShowingAnything) {
  auto host = std::make_shared<FakeHost>();
  Plugin plugin = dialog_plugin(host, nullptr);
  auto r = call(plugin, "plugin:dialog|confirm", {{"title", "t"}});
  EXPECT_EQ(r.json, text("invalid args `message` for command `confirm`: command confirm missing "
                         "required key message"));
  // `filters` must be an array, and each filter needs `extensions` as well as `name`.
  r = call(plugin, "plugin:dialog|open", {{"options", {{"filters", "json"}}}});
  EXPECT_EQ(r.json, text("invalid args `options` for command `open`: invalid type: string "
                         "\"json\", expected a sequence"));
  r = call(plugin, "plugin:dialog|open", {{"options", {{"filters", {{{"name", "J"}}}}}}});
  EXPECT_EQ(r.json, text("invalid args `options` for command `open`: missing field `extensions`"));
  EXPECT_TRUE(host->opened.empty());
  EXPECT_TRUE(host->messages.empty());
}

TEST_F(DialogPlugin, TheWindowsHooksComeFromThePluginsThatBringThem) {
  auto host = std::make_shared<FakeHost>();
  Plugin core = core_plugin();
  auto builder = Builder::default_builder();
  // Adding both plugins to one builder lets `take` gather hooks from each: close handling from the
  // core plugin, questions from the dialog plugin.
  builder.plugin(core).plugin(dialog_plugin(host, nullptr));
  AppSetup setup = std::move(builder).take();
  // Stops here if either hook is empty, before the calls below use them.
  ASSERT_TRUE(setup.window_hooks.page_takes_close && setup.window_hooks.ask);
  // Whether a window's page takes close requests follows its subscriptions.
  EXPECT_FALSE(setup.window_hooks.page_takes_close("main"));
  EXPECT_TRUE(call(core, "plugin:event|listen", {{"event", kCloseRequestedEvent}}).ok);
  EXPECT_TRUE(setup.window_hooks.page_takes_close("main"));
  // The listen call came from the default label "main", so only that window takes close requests.
  EXPECT_FALSE(setup.window_hooks.page_takes_close("tavin-1"));
  // A window's own question goes to the dialogs over that window.
  testing::FakeWindow window(app_, "main");
  host->yes = true;
  std::optional<bool> answer;
  MessageDialogOptions question;
  question.message = "Close anyway?";
  question.buttons = MessageButtons::YesNo;
  // The fake host answers at once, so `answer` is already set when `ask` returns.
  setup.window_hooks.ask(window, question, [&](bool yes) { answer = yes; });
  EXPECT_EQ(answer, true);
  ASSERT_EQ(host->messages.size(), 1u);
  EXPECT_EQ(host->messages[0].message, "Close anyway?");
}

}  // namespace
}  // namespace tavin::framework::plugins
