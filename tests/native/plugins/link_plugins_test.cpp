#include "framework/plugins/opener.hpp"
#include "framework/plugins/shell.hpp"
#include "plugin_fixture.hpp"

namespace tavin::framework::plugins {
namespace {

class FakeDesktop : public Desktop {
 public:
  std::expected<void, std::string> open_uri(const std::string& uri) override {
    opened.push_back(uri);
    return {};
  }
  std::expected<void, std::string> reveal(const std::string& path) override {
    revealed.push_back(path);
    return {};
  }
  std::vector<std::string> opened, revealed;
};

class LinkPlugins : public testing::PluginTest {
 protected:
  std::shared_ptr<FakeDesktop> desktop_ = std::make_shared<FakeDesktop>();
};

TEST_F(LinkPlugins, OpenOnlyTheSchemesOfTheirScopes) {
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
    EXPECT_EQ(o.json, text(std::string("Not allowed to open url ") + url)) << url;
    auto s = call(shell, "plugin:shell|open", {{"path", url}});
    EXPECT_EQ(s.json, text(std::string("Not allowed to open path ") + url)) << url;
  }
  std::vector<std::string> expected;
  for (const char* url : allowed) expected.insert(expected.end(), {url, url});
  EXPECT_EQ(desktop_->opened, expected);
}

TEST_F(LinkPlugins, RevealsExistingItems) {
  Plugin opener = opener_plugin(desktop_);
  EXPECT_TRUE(call(opener, "plugin:opener|reveal_item_in_dir", {{"path", "/tmp"}}).ok);
  EXPECT_FALSE(call(opener, "plugin:opener|reveal_item_in_dir", {{"path", "/no/such/thing"}}).ok);
  EXPECT_FALSE(call(opener, "plugin:opener|reveal_item_in_dir", {{"path", "tmp"}}).ok);
  auto shaped = call(opener, "plugin:opener|reveal_item_in_dir", {{"paths", {"/tmp"}}});
  EXPECT_EQ(shaped.json, text("invalid args `path` for command `reveal_item_in_dir`: command "
                              "reveal_item_in_dir missing required key path"));
  EXPECT_EQ(desktop_->revealed, std::vector<std::string>{"/tmp"});
}

TEST_F(LinkPlugins, CarryTheirPageScripts) {
  Plugin opener = opener_plugin(desktop_);
  Plugin shell = shell_plugin(desktop_);
  ASSERT_EQ(opener.page_scripts.size(), 1u);
  ASSERT_EQ(shell.page_scripts.size(), 1u);
  EXPECT_NE(opener.page_scripts[0].find("plugin:opener|open_url"), std::string::npos);
  EXPECT_NE(shell.page_scripts[0].find("plugin:shell|open"), std::string::npos);
}

}  // namespace
}  // namespace tavin::framework::plugins
