/*
 * Pins the frame's vertical stack of six regions: their order, 12-pixel spacing, outer margin, the
 * column's width cap and centring, and given heights. It also checks how the bottom row splits
 * into a history half and a file-bar half side by side, or stacks them on narrow windows. Each
 * test calls a layout function with a window width and checks the rectangles it returns.
 */
#include "ui/frame/frame_layout.h"

#include <gtest/gtest.h>

namespace zandiro {
namespace {

// Top-to-bottom order in which the regions are expected to stack.
constexpr Region kOrder[] = {Region::Header,    Region::Transport,   Region::Timeline,
                             Region::Inspector, Region::KeyboardBar, Region::BottomRow};

TEST(FrameLayout, RegionsStackInOrderTwelvePixelsApart) {
  const auto layout = layoutFrame(1152);
  int expectedTop = 20;
  for (Region region : kOrder) {
    const auto bounds = layout[region];
    EXPECT_EQ(bounds.getY(), expectedTop);
    EXPECT_EQ(bounds.getHeight(), kRegionHeights[regionIndex(region)]);
    // The next region starts 12 px below this one's bottom.
    expectedTop = bounds.getBottom() + 12;
  }
  // Content height adds the 20 px bottom margin after the last region.
  EXPECT_EQ(layout.contentHeight, layout[Region::BottomRow].getBottom() + 20);
}

TEST(FrameLayout, TheColumnKeepsTheOuterMarginInsideTheWindow) {
  const auto layout = layoutFrame(1152);
  for (Region region : kOrder) {
    EXPECT_EQ(layout[region].getX(), 20);
    EXPECT_EQ(layout[region].getWidth(), 1152 - 40);
  }
}

TEST(FrameLayout, TheColumnIsAtMost1152WideAndCentred) {
  const auto layout = layoutFrame(2000);
  for (Region region : kOrder) {
    EXPECT_EQ(layout[region].getWidth(), 1152);
    // At 2000 px the column is capped at 1152 and starts at (2000 - 1152) / 2 = 424.
    EXPECT_EQ(layout[region].getX(), (2000 - 1152) / 2);
  }
}

TEST(FrameLayout, TheMarginIsTwelveBelow768PixelsAndTwentyFromThere) {
  EXPECT_EQ(outerMargin(767), 12);
  EXPECT_EQ(outerMargin(768), 20);
  const auto narrow = layoutFrame(700);
  EXPECT_EQ(narrow[Region::Header].getX(), 12);
  EXPECT_EQ(narrow[Region::Header].getY(), 12);
  // A 12 px margin on both sides leaves 700 - 24 = 676.
  EXPECT_EQ(narrow[Region::Header].getWidth(), 700 - 24);
}

TEST(FrameLayout, RegionsTakeTheHeightsTheyAreGiven) {
  RegionHeights heights = kRegionHeights;
  heights[regionIndex(Region::Inspector)] = 300;
  // Raising the inspector to 300 pushes every later region down by the difference.
  const auto layout = layoutFrame(1152, heights);
  EXPECT_EQ(layout[Region::Inspector].getHeight(), 300);
  EXPECT_EQ(layout[Region::KeyboardBar].getY(), layout[Region::Inspector].getBottom() + 12);
}

TEST(FrameLayout, HeightsFollowTheRegionsContent) {
  EXPECT_EQ(kRegionHeights[regionIndex(Region::Header)], 78);  // caption line above controls
  EXPECT_EQ(kRegionHeights[regionIndex(Region::Transport)], 58);
  EXPECT_EQ(kRegionHeights[regionIndex(Region::Timeline)], 200);  // 160 px cards
  EXPECT_EQ(kRegionHeights[regionIndex(Region::KeyboardBar)], 68);
  EXPECT_EQ(kRegionHeights[regionIndex(Region::BottomRow)], 32);
  // Everything fits the window's usual height without scrolling.
  EXPECT_LE(layoutFrame(1152).contentHeight, 800);
}

TEST(BottomRowLayout, HalvesSitSideBySideWithTheFileBarOnTheRight) {
  const juce::Rectangle<int> row(20, 700, 1112, 32);
  const auto halves = layoutBottomRow(row, 1152);
  EXPECT_FALSE(halves.stacked);
  EXPECT_EQ(halves.fileBar.getRight(), row.getRight());
  EXPECT_EQ(halves.fileBar.getWidth(), kFileBarWidth);
  EXPECT_EQ(halves.history.getX(), row.getX());
  // The history half ends one halves gap before the file bar, which keeps its fixed width at the
  // row's right end.
  EXPECT_EQ(halves.history.getRight() + kBottomRowHalvesGap, halves.fileBar.getX());
  EXPECT_EQ(halves.history.getHeight(), 32);
}

TEST(BottomRowLayout, HalvesStackBelow640PixelsOfWindowWidth) {
  EXPECT_FALSE(bottomRowStacks(640));
  EXPECT_TRUE(bottomRowStacks(639));
  // Stacked, the two 32 px halves sit 12 px apart, 76 px in all.
  EXPECT_EQ(bottomRowHeight(639), 32 + 12 + 32);
  EXPECT_EQ(bottomRowHeight(640), 32);

  const auto layout = layoutFrame(600);
  const auto row = layout[Region::BottomRow];
  // At 600 px the halves stack, so the frame gives the bottom row that 76 px height.
  EXPECT_EQ(row.getHeight(), 76);
  const auto halves = layoutBottomRow(row, 600);
  EXPECT_TRUE(halves.stacked);
  EXPECT_EQ(halves.history.getWidth(), row.getWidth());
  EXPECT_EQ(halves.fileBar.getWidth(), row.getWidth());
  EXPECT_EQ(halves.history.getY(), row.getY());
  EXPECT_EQ(halves.fileBar.getY(), row.getY() + 32 + 12);
  EXPECT_EQ(halves.fileBar.getHeight(), 32);
}

}  // namespace
}  // namespace zandiro
