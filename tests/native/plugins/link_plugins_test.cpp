/*
 * Tests the opener and shell plugins against a fake desktop. Each test checks which URL schemes
 * they pass to `open_uri` and how `reveal_item_in_dir` accepts, checks and rejects paths. Refused
 * calls must never reach the desktop. Both plugins share one fake, so the order of its records
 * shows which plugin made each call.
 */
#include <unistd.h>

#include <filesystem>

#include "framework/plugins/opener.hpp"
#include "framework/plugins/shell.hpp"
#include "plugin_fixture.hpp"

namespace tavin::framework::plugins {
namespace {

// Records every URI and path list handed over. `reveal` succeeds while `reveal_failure` is empty;
// otherwise it fails with that text.
class FakeDesktop : public Desktop {
 public:
  std::expected<void, std::string> open_uri(const std::string& uri) override {
    opened.push_back(uri);
    return {};
  }
  void reveal(const std::vector<std::string>& paths, Done done) override {
    revealed.push_back(paths);
    if (reveal_failure.empty()) return done({});
    done(std::unexpected(reveal_failure));
  }
  std::vector<std::string> opened;
  std::vector<std::vector<std::string>> revealed;
  std::string reveal_failure;
};

class LinkPlugins : public testing::PluginTest {
 protected:
  std::shared_ptr<FakeDesktop> desktop_ = std::make_shared<FakeDesktop>();
};

TEST_F(LinkPlugins, OpenOnlyTheSchemesOfTheirScopes) {
  // Both plugins share the fake desktop, so its `opened` list interleaves their calls.
  Plugin opener = opener_plugin(desktop_);
  Plugin shell = shell_plugin(desktop_);
  const char* allowed[] = {"https://example.org/a?b#c", "http://x.y", "mailto:a@b.c",
                           "tel:+491234"};
  for (const char* url : allowed) {
    EXPECT_TRUE(call(opener, "plugin:opener|open_url", {{"url", url}}).ok) << url;
    EXPECT_TRUE(call(shell, "plugin:shell|open", {{"path", url}}).ok) << url;
  }
  const char* refused[] = {
      "file:///etc/passwd", "javascript:alert(1)", "ftp://x.y",        "/usr/bin/xterm",
      "HTTPS://x.y",        "smb://host/share",    "data:text/html,x", ""};
  for (const char* url : refused) {
    auto o = call(opener, "plugin:opener|open_url", {{"url", url}});
    // The refusal echoes the URL verbatim; for the empty URL the text ends in a trailing space.
    EXPECT_EQ(o.json, text(std::string("Not allowed to open url ") + url)) << url;
    auto s = call(shell, "plugin:shell|open", {{"path", url}});
    EXPECT_EQ(s.json, text(std::string("Not allowed to open path ") + url)) << url;
  }
  std::vector<std::string> expected;
  // Each allowed URL is opened twice, first through the opener and then through the shell,
  // matching the loop's order.
  for (const char* url : allowed) expected.insert(expected.end(), {url, url});
  EXPECT_EQ(desktop_->opened, expected);
}

TEST_F(LinkPlugins, RevealsTheItemsThePageSends) {
  Plugin opener = opener_plugin(desktop_);
  const std::string reveal = "plugin:opener|reveal_item_in_dir";
  // The page's form, a list, and the single path form.
  EXPECT_TRUE(call(opener, reveal, {{"paths", {"/tmp"}}}).ok);
  EXPECT_TRUE(call(opener, reveal, {{"paths", {"/tmp", "/"}}}).ok);
  EXPECT_TRUE(call(opener, reveal, {{"path", "/tmp"}}).ok);
  EXPECT_EQ(desktop_->revealed,
            (std::vector<std::vector<std::string>>{{"/tmp"}, {"/tmp", "/"}, {"/tmp"}}));

  // A link whose target is gone is still an item of its folder.
  const auto dir =
      std::filesystem::temp_directory_path() / ("tavin-reveal-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto link = dir / "dangling";
  // Removes a link left by an earlier run, since `create_symlink` fails when the name already
  // exists.
  std::filesystem::remove(link);
  std::filesystem::create_symlink(dir / "gone", link);
  // The check accepts the link even though its target does not exist.
  EXPECT_TRUE(call(opener, reveal, {{"paths", {link.string()}}}).ok);
  EXPECT_EQ(desktop_->revealed.back(), std::vector<std::string>{link.string()});
  std::filesystem::remove_all(dir);
  // Drops the link's entry so the count below covers only the first three reveals.
  desktop_->revealed.pop_back();

  struct Refused {
    nlohmann::json args;
    std::string message;
  };
  // In order: one bad path in a list fails the whole call and names that path; the relative "tmp"
  // is not found; an empty list is refused. With neither key present, the error names `paths`,
  // although a single `path` is also accepted.
  const Refused refused[] = {
      {{{"paths", {"/tmp", "/no/such/thing"}}},
       "Failed to reveal /no/such/thing: no such file or directory"},
      {{{"path", "tmp"}}, "Failed to reveal tmp: no such file or directory"},
      {{{"paths", nlohmann::json::array()}}, "Failed to reveal: no path given"},
      {nlohmann::json::object(),
       "invalid args `paths` for command `reveal_item_in_dir`: command reveal_item_in_dir "
       "missing required key paths"},
  };
  for (const auto& r : refused) {
    EXPECT_EQ(call(opener, reveal, r.args).json, text(r.message)) << r.args.dump();
  }
  // A string where the list belongs is rejected while the arguments are read.
  auto shaped = call(opener, reveal, {{"paths", "/tmp"}});
  EXPECT_FALSE(shaped.ok);
  EXPECT_NE(shaped.json.find("invalid args `paths`"), std::string::npos) << shaped.json;
  EXPECT_EQ(desktop_->revealed.size(), 3u) << "a refused call reaches no file manager";

  // A desktop that can show nothing rejects the call with its reason.
  desktop_->reveal_failure = "Failed to reveal /tmp: no handler";
  EXPECT_EQ(call(opener, reveal, {{"paths", {"/tmp"}}}).json,
            text("Failed to reveal /tmp: no handler"));
}

TEST_F(LinkPlugins, CarryTheirPageScripts) {
  Plugin opener = opener_plugin(desktop_);
  Plugin shell = shell_plugin(desktop_);
  // Each plugin brings exactly one page script, and that script refers to its plugin's command
  // name.
  ASSERT_EQ(opener.page_scripts.size(), 1u);
  ASSERT_EQ(shell.page_scripts.size(), 1u);
  EXPECT_NE(opener.page_scripts[0].find("plugin:opener|open_url"), std::string::npos);
  EXPECT_NE(shell.page_scripts[0].find("plugin:shell|open"), std::string::npos);
}

}  // namespace
}  // namespace tavin::framework::plugins
