#include "fonts/family_lookup.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/native/support/temp_folder.hpp"

namespace tavin {
namespace {

using Names = std::vector<std::string>;

// A fontconfig world of its own, set up before anything in the process starts fontconfig: one
// font, read as the family "Helvetica", and aliases bound as the system's configuration binds
// them.
class OneFontWorld : public ::testing::Environment {
 public:
  void SetUp() override {
    namespace fs = std::filesystem;
    fs::create_directories(folder_.path() + "/fonts");
    fs::copy_file(TAVIN_DEJAVU_SANS, folder_.path() + "/fonts/one.ttf");
    std::ofstream(folder_.path() + "/fonts.conf") << R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>)" << folder_.path() << R"(/fonts</dir>
  <cachedir>)" << folder_.path() << R"(/cache</cachedir>
  <match target="scan"><edit name="family" mode="assign_replace"><string>Helvetica</string></edit></match>
  <alias binding="same"><family>Fira Code</family><accept><family>Helvetica</family></accept></alias>
  <alias><family>Menlo</family><default><family>Helvetica</family></default></alias>
  <alias><family>sans-serif</family><prefer><family>Helvetica</family></prefer></alias>
</fontconfig>
)";
    setenv("FONTCONFIG_FILE", (folder_.path() + "/fonts.conf").c_str(), 1);
  }

 private:
  testing::TempFolder folder_{"tavin-fonts"};
};

[[maybe_unused]] const auto* const kWorld = ::testing::AddGlobalTestEnvironment(new OneFontWorld);

TEST(UndrawableFamilies, TellsWhatTheWebViewWouldPassOver) {
  // In the order given. "Menlo" falls to the font only as a weak default, as a generic would:
  // the web view takes the next name then. "Fira Code" is bound to it firmly; "Arial" is drawn
  // with the font of its usual stand-in; "helvetica" is the font in any case.
  EXPECT_EQ(fonts::undrawable_families(
                {"Inter", "helvetica", "Menlo", "Fira Code", "Arial", "Courier New", "Cantarell"}),
            (Names{"Inter", "Menlo", "Courier New", "Cantarell"}));
  EXPECT_EQ(fonts::undrawable_families({}), Names{});
}

}  // namespace
}  // namespace tavin
