#include "fonts/page_fonts.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavin {
namespace config {
framework::AssetTable fonts_fixture_assets();
}
namespace {

TEST(PageFonts, ReadsTheFamiliesThePageBuildListed) {
  EXPECT_EQ(fonts::page_font_families(config::fonts_fixture_assets()),
            (std::vector<std::string>{"Helvetica", "Inter", "Arial"}));
  // A page built without the file: nothing to look up.
  EXPECT_TRUE(fonts::page_font_families(framework::AssetTable()).empty());
}

}  // namespace
}  // namespace tavin
