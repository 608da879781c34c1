/*
 * Computes pixel rectangles for the region column and for the bottom row's halves, from the window
 * width alone. The bottom row's height comes from bottomRowHeight, and layoutBottomRow's split
 * must match it.
 */
#include "ui/frame/frame_layout.h"

#include <algorithm>

namespace zandiro {

int outerMargin(int windowWidth) {
  return windowWidth >= kWideOuterMarginFromWidth ? kWideOuterMargin : kNarrowOuterMargin;
}

FrameLayout layoutFrame(int windowWidth, const RegionHeights& heights) {
  const int margin = outerMargin(windowWidth);
  // A 1400 px window gets margin 20, width min(1152, 1360) = 1152 and left 124. A 20 px window
  // gets width 0 rather than a negative width.
  const int width = std::max(0, std::min(kColumnMaxWidth, windowWidth - 2 * margin));
  const int left = (windowWidth - width) / 2;

  FrameLayout layout;
  int top = margin;
  for (size_t i = 0; i < kRegionCount; ++i) {
    int height = heights[i];
    if (i == regionIndex(Region::BottomRow)) height = bottomRowHeight(windowWidth, height);
    layout.regions[i] = {left, top, width, height};
    // No gap follows the last region.
    top += height + (i + 1 < kRegionCount ? kRegionGap : 0);
  }
  layout.contentHeight = top + margin;
  return layout;
}

bool bottomRowStacks(int windowWidth) { return windowWidth < kStackedBottomRowBelowWidth; }

int bottomRowHeight(int windowWidth, int lineHeight) {
  return bottomRowStacks(windowWidth) ? 2 * lineHeight + kRegionGap : lineHeight;
}

BottomRowLayout layoutBottomRow(juce::Rectangle<int> row, int windowWidth) {
  BottomRowLayout layout;
  layout.stacked = bottomRowStacks(windowWidth);
  if (layout.stacked) {
    // A stacked row of 2 × 32 + 12 = 76 px gives two lines of 32 px each.
    const int line = (row.getHeight() - kRegionGap) / 2;
    layout.history = row.removeFromTop(line);
    layout.fileBar = row.removeFromBottom(line);
    return layout;
  }
  // A row only 400 wide gives the whole row to the file bar, no gap and an empty history.
  const int fileBarWidth = std::min(kFileBarWidth, row.getWidth());
  layout.fileBar = row.removeFromRight(fileBarWidth);
  row.removeFromRight(std::min(kBottomRowHalvesGap, row.getWidth()));
  layout.history = row;
  return layout;
}

}  // namespace zandiro
