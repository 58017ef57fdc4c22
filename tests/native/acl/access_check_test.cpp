/*
 * Tests the glob matcher and the access check against the default capability resolved from the
 * permission manifests. The glob cases show that a pattern must cover the whole text,
 * case-sensitively, with a star spanning any run, slashes included, or nothing. The access tests
 * expect a refused key to be named in the error text, and they read the scopes that a granted
 * check hands back.
 */
#include <gtest/gtest.h>

#include "config/capability.hpp"
#include "config/permission_manifests.hpp"
#include "framework/acl.hpp"

namespace tavin::framework {
namespace {

TEST(Glob, MatchesWholeLabels) {
  struct Case {
    const char* pattern;
    const char* text;
    bool match;
  };
  const Case cases[] = {
      {"tavin-*", "tavin-", true},
      {"tavin-*", "tavin-1734000000000", true},
      {"tavin-*", "x-tavin-1", false},
      {"tavin-*", "tavin", false},
      {"main", "main", true},
      {"main", "main2", false},
      {"main", "Main", false},
      {"*", "", true},
      {"a*b*c", "aXXbYYc", true},
      {"a*b*c", "aXXbYY", false},
      {"**/*", "/home/u/x.json", true},
      {"https://*", "https://a.b/c", true},
      {"https://*", "http://a.b", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(glob_match(c.pattern, c.text), c.match) << c.pattern << " " << c.text;
}

TEST(AccessCheck, AdmitsByWindowLabelAndKey) {
  auto capability = *config::resolve_default_capability(config::build_permission_manifests());
  const char* labels[] = {"main", "tavin-", "tavin-1734000000000", "settings", "x-tavin-1"};
  // Read by index alongside labels, so the two arrays must keep the same length and order.
  const bool label_admitted[] = {true, true, true, false, false};
  const char* granted[] = {"plugin:window|show",        "plugin:window|is_maximized",
                           "plugin:dialog|open",        "plugin:fs|write_text_file",
                           "plugin:fs|scope-app-index", "plugin:fs|scope-app-recursive",
                           "plugin:opener|open_url",    "plugin:event|listen"};
  for (std::size_t i = 0; i < std::size(labels); ++i) {
    for (const char* key : granted) {
      auto result = check_access(capability, key, labels[i], true);
      EXPECT_EQ(result.has_value(), label_admitted[i]) << labels[i] << " " << key;
      if (!result) {
        EXPECT_EQ(result.error(), std::string("Command ") + key + " not allowed by ACL");
      }
    }
    // Near misses: a trailing space or a capital letter in the key is enough to refuse it, for
    // every label.
    for (const char* key : {"plugin:window|set_title", "plugin:fs|remove", "plugin:shell|execute",
                            "plugin:window|show ", "plugin:Window|show"}) {
      auto result = check_access(capability, key, labels[i], true);
      ASSERT_FALSE(result.has_value()) << labels[i] << " " << key;
      EXPECT_EQ(result.error(), std::string("Command ") + key + " not allowed by ACL");
    }
  }
  // A page that is not served from the program's own scheme is admitted nowhere.
  EXPECT_FALSE(check_access(capability, "plugin:window|show", "main", false).has_value());
}

TEST(AccessCheck, HandsOverTheScopes) {
  auto capability = *config::resolve_default_capability(config::build_permission_manifests());
  auto write = check_access(capability, "plugin:fs|write_text_file", "main", true);
  ASSERT_TRUE(write.has_value());
  EXPECT_EQ(write->allowed("path"), std::vector<std::string>{"**/*"});
  EXPECT_TRUE(write->denied("path").empty());
  // A label starting with "tavin-" is admitted, as in the previous test, and read_text_file gets
  // the same path scope as before.
  auto read = check_access(capability, "plugin:fs|read_text_file", "tavin-5", true);
  EXPECT_EQ(read->allowed("path"), std::vector<std::string>{"**/*"});
  auto open = check_access(capability, "plugin:opener|open_url", "main", true);
  EXPECT_EQ(open->allowed("url"),
            (std::vector<std::string>{"mailto:*", "tel:*", "http://*", "https://*"}));
  // A command granted without scopes comes back with an empty list of command scopes and no global
  // scope.
  auto show = check_access(capability, "plugin:window|show", "main", true);
  EXPECT_TRUE(show->command_scopes.empty());
  EXPECT_EQ(show->global_scope, nullptr);
}

}  // namespace
}  // namespace tavin::framework
