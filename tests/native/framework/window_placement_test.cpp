/*
 * Checks the plain geometry used to place windows: fitting a requested size, testing containment,
 * centring, cascading new windows, and finding which resize edge lies under a pointer. Every
 * function takes numbers and rectangles only, so each case can be worked by hand.
 */
#include "framework/window_placement.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tavin::framework {
namespace {

TEST(WindowPlacement, ASizeIsFittedToTheWorkAreaTheMinimumAndWhatXCanShow) {
  const ScreenRect screen{0, 0, 1600, 1000};
  struct Case {
    const char* what;
    double width, height;
    std::optional<ScreenRect> area;
    int scale;
    int want_width, want_height;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Sizes are clamped between the minimum 800 x 600 and the work area. Without an area the limit
  // is 32767 divided by the scale, giving 16383 at scale 2. NaN falls to the minimum, and infinity
  // rises to the limit.
  const Case cases[] = {
      {"a size that fits", 1200, 800, screen, 1, 1200, 800},
      {"a saved size of a larger monitor", 2560, 1400, screen, 1, 1600, 1000},
      {"40000 px", 40000, 40000, screen, 1, 1600, 1000},
      {"below the minimum", 300, 200, screen, 1, 800, 600},
      {"no monitor known", 40000, 900, std::nullopt, 1, 32767, 900},
      {"no monitor known at scale 2", 40000, 40000, std::nullopt, 2, 16383, 16383},
      {"not a number, and infinite", nan, inf, std::nullopt, 1, 800, 32767},
      {"negative", -5, -1e9, screen, 1, 800, 600},
  };
  for (const auto& c : cases) {
    ScreenRect got = fit_size(c.width, c.height, 800, 600, c.area, c.scale);
    EXPECT_EQ(got.width, c.want_width) << c.what;
    EXPECT_EQ(got.height, c.want_height) << c.what;
  }
  // A work area smaller than the minimum: the minimum holds.
  ScreenRect small = fit_size(1200, 800, 800, 600, ScreenRect{0, 0, 1024, 560}, 1);
  EXPECT_EQ(small.width, 1024);
  EXPECT_EQ(small.height, 600);
}

TEST(WindowPlacement, OnScreenAndCentred) {
  const ScreenRect area{1600, 30, 1920, 1050};
  EXPECT_TRUE(lies_within({1600, 30, 1920, 1050}, area));
  // One pixel left of the area is already outside it.
  EXPECT_FALSE(lies_within({1599, 30, 100, 100}, area));
  EXPECT_FALSE(lies_within({3000, 500, 600, 600}, area));
  // (1920 - 1200) / 2 = 360 and (1050 - 800) / 2 = 125 are added to the area's origin.
  ScreenRect c = centred_in(1200, 800, area);
  EXPECT_EQ(c.x, 1600 + 360);
  EXPECT_EQ(c.y, 30 + 125);
}

TEST(WindowPlacement, CascadeStepsUntilTheAreaEndsThenStartsAtItsCorner) {
  const ScreenRect area{0, 24, 1400, 876};
  // One step of 32 from x 100 gives 132.
  EXPECT_EQ(cascade_from(100, 50, 1200, 800, area, 32).x, 132);
  // The next step lands at 196, 146; 146 + 800 = 946 passes the area's bottom at 24 + 876 = 900,
  // so placement restarts at the corner.
  ScreenRect wrapped = cascade_from(164, 114, 1200, 800, area, 32);
  EXPECT_EQ(wrapped.x, 0);
  EXPECT_EQ(wrapped.y, 24);
  // A window larger than the area is placed at its corner, at the area's size.
  ScreenRect big = cascade_from(0, 24, 3000, 3000, area, 32);
  EXPECT_EQ(big.x, 0);
  EXPECT_EQ(big.width, 1400);
}

TEST(WindowPlacement, TheResizeBorderTellsItsEdgeAndCorners) {
  using E = ResizeEdge;
  struct Case {
    int x, y;
    std::optional<E> edge;
  };
  // A 1000 x 700 window, a border 6 wide whose corners reach 16 along each side.
  const Case cases[] = {
      {500, 350, std::nullopt}, {6, 350, std::nullopt},   {993, 350, std::nullopt},
      {0, 0, E::NorthWest},     {500, 0, E::North},       {500, 5, E::North},
      {999, 0, E::NorthEast},   {15, 2, E::NorthWest},    {16, 2, E::North},
      {999, 350, E::East},      {997, 690, E::SouthEast}, {500, 699, E::South},
      {2, 699, E::SouthWest},   {0, 350, E::West},        {3, 10, E::NorthWest},
      {3, 20, E::West},
  };
  // x in 0..5 or 994..999 is a side border, and within 16 of a corner along either side it counts
  // as that corner: (15,2) is NorthWest but (16,2) is North, and (3,10) is NorthWest but (3,20) is
  // West.
  for (const auto& c : cases) {
    EXPECT_EQ(resize_edge_at(c.x, c.y, 1000, 700, 6, 16), c.edge) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace tavin::framework
