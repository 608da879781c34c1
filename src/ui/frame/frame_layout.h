#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstddef>

namespace zandiro {

// The window's regions, top to bottom.
enum class Region { Header, Transport, Timeline, Inspector, KeyboardBar, BottomRow };
inline constexpr size_t kRegionCount = 6;

constexpr size_t regionIndex(Region region) { return static_cast<size_t>(region); }

inline constexpr int kColumnMaxWidth = 1152;
inline constexpr int kRegionGap = 12;
inline constexpr int kNarrowOuterMargin = 12;
inline constexpr int kWideOuterMargin = 20;
inline constexpr int kWideOuterMarginFromWidth = 768;
// Narrower windows stack the two halves of the bottom row.
inline constexpr int kStackedBottomRowBelowWidth = 640;

// What each region measures when it holds its usual content: a panel's
// 1 px border and 12 px inner margin around its rows (the header's controls
// under a 16 px caption line and a 4 px gap), the timeline's 160 px cards
// with 20 px above and below, the inspector's 40 px header row over its two
// captioned rows of 32 px controls, the keyboard bar's 46 px keyboard well
// with 10 px above and below, one 32 px line of bottom-row controls.
using RegionHeights = std::array<int, kRegionCount>;
inline constexpr RegionHeights kRegionHeights{
    1 + 12 + 16 + 4 + 32 + 12 + 1,                                   // header
    1 + 12 + 32 + 12 + 1,                                            // transport bar
    20 + 160 + 20,                                                   // timeline
    1 + 12 + 40 + 12 + (16 + 6 + 32) + 12 + (16 + 6 + 32) + 12 + 1,  // inspector
    1 + 10 + 46 + 10 + 1,                                            // keyboard bar
    32,                                                              // bottom row
};

int outerMargin(int windowWidth);

struct FrameLayout {
  std::array<juce::Rectangle<int>, kRegionCount> regions;
  int contentHeight = 0;  // from the window's top to below the bottom margin

  juce::Rectangle<int> operator[](Region region) const { return regions[regionIndex(region)]; }
};

// The regions in a single centred column at most kColumnMaxWidth wide,
// kRegionGap apart, inside the outer margin. The bottom row's height given
// here is that of one line; a stacked row is two lines and a gap.
FrameLayout layoutFrame(int windowWidth, const RegionHeights& heights = kRegionHeights);

// The bottom row's two halves: history and status on the left, the file and
// sharing bar on the right, or one above the other in a narrow window.
inline constexpr int kFileBarWidth = 444;  // its six controls, 8 px apart
inline constexpr int kBottomRowHalvesGap = 16;

struct BottomRowLayout {
  juce::Rectangle<int> history;  // Undo, Redo, divider, status line
  juce::Rectangle<int> fileBar;
  bool stacked = false;
};

bool bottomRowStacks(int windowWidth);
int bottomRowHeight(int windowWidth,
                    int lineHeight = kRegionHeights[regionIndex(Region::BottomRow)]);
BottomRowLayout layoutBottomRow(juce::Rectangle<int> row, int windowWidth);

}  // namespace zandiro
