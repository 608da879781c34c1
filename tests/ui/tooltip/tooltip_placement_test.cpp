#include "ui/tooltip/tooltip_placement.h"

#include <gtest/gtest.h>

namespace zandiro {
namespace {

constexpr float kWindowWidth = 1000;
const juce::Point<float> kBox{200, 50};

TEST(TooltipPlacement, CentresTheBoxAboveTheControl) {
  const auto placed = placeTooltip({400, 300, 32, 32}, kBox, kWindowWidth);
  EXPECT_EQ(placed.topLeft, juce::Point<float>(316, 300 - 50 - 8));
  EXPECT_FALSE(placed.below);
  EXPECT_FLOAT_EQ(placed.arrowCentre, 100);
}

TEST(TooltipPlacement, AControlAtTheTopGetsItsTooltipBelowWithTheArrowOnTop) {
  const auto placed = placeTooltip({400, 20, 32, 32}, kBox, kWindowWidth);
  EXPECT_TRUE(placed.below);
  EXPECT_EQ(placed.topLeft.y, 20 + 32 + 8);

  // Exactly 6 px of room above is enough.
  const auto justFits = placeTooltip({400, 64, 32, 32}, kBox, kWindowWidth);
  EXPECT_FALSE(justFits.below);
  EXPECT_EQ(justFits.topLeft.y, 6);
}

TEST(TooltipPlacement, StaysInsideTheWindowWithTheArrowStillOnTheControl) {
  // Near the left edge: the box is held 6 px in, the arrow slides towards the control.
  const auto left = placeTooltip({10, 300, 32, 32}, kBox, kWindowWidth);
  EXPECT_EQ(left.topLeft.x, 6);
  EXPECT_FLOAT_EQ(left.arrowCentre, 26 - 6);

  // At the very corner the arrow stops 12 px from the box's ends.
  const auto corner = placeTooltip({0, 300, 8, 32}, kBox, kWindowWidth);
  EXPECT_FLOAT_EQ(corner.arrowCentre, 12);

  const auto right = placeTooltip({980, 300, 20, 32}, kBox, kWindowWidth);
  EXPECT_EQ(right.topLeft.x, kWindowWidth - 200 - 6);
  EXPECT_FLOAT_EQ(right.arrowCentre, 200 - 12);
}

}  // namespace
}  // namespace zandiro
