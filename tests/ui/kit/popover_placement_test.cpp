/*
 * Pins placePopover's rule in a table. A popover is centred below its trigger and shifted to stay
 * 8 px inside the window's sides. It flips above only when it does not fit below and there is more
 * room above. The second test repeats the rule in a window that does not start at the origin.
 */
#include "ui/kit/popover_placement.h"

#include <gtest/gtest.h>

namespace zandiro {
namespace {

// One row of the table: the trigger, the measured size (x is the width, y the height, nullopt if
// unmeasured) and the expected top-left.
struct PlacementCase {
  const char* name;
  juce::Rectangle<int> trigger;
  std::optional<juce::Point<int>> size;
  juce::Point<int> expected;
};

// Example, "centred below": the trigger's centre 350 minus half of 200 gives x 250, and y is the
// trigger's bottom 132 plus 4, giving 136. The right edge gives 800 − 8 − 200 = 592. The flip
// gives 500 − 4 − 120 = 376, and the last case's 400 − 4 − 500 is raised to 8.
TEST(PopoverPlacement, FollowsTheRuleInEveryCorner) {
  const juce::Rectangle<int> window(0, 0, 800, 600);
  const PlacementCase cases[] = {
      {"centred below", {300, 100, 100, 32}, juce::Point<int>{200, 120}, {250, 136}},
      {"unmeasured counts as 150 x 0", {300, 100, 100, 32}, std::nullopt, {275, 136}},
      {"kept 8 px inside the left edge", {0, 100, 40, 32}, juce::Point<int>{200, 120}, {8, 136}},
      {"kept 8 px inside the right edge",
       {770, 100, 30, 32},
       juce::Point<int>{200, 120},
       {592, 136}},
      {"wider than the window keeps the left margin",
       {300, 100, 100, 32},
       juce::Point<int>{900, 50},
       {8, 136}},
      // Room below 600 - 560 - 8 = 32, above 500 - 8 = 492.
      {"too tall below with more room above flips",
       {300, 500, 100, 60},
       juce::Point<int>{200, 120},
       {250, 376}},
      {"fits below exactly stays below",
       {300, 500, 100, 60},
       juce::Point<int>{200, 32},
       {250, 564}},
      // Room below 600 - 300 - 8 = 292 and above 260 - 8 = 252: below wins though too tall.
      {"too tall but less room above stays below",
       {300, 260, 100, 40},
       juce::Point<int>{200, 400},
       {250, 304}},
      {"flipped never closer than 8 to the top",
       {300, 400, 100, 150},
       juce::Point<int>{200, 500},
       {250, 8}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(placePopover(c.trigger, c.size, window), c.expected) << c.name;
}

// The trigger's bottom at 340 leaves no room above the window's bottom at 350, so the popover
// flips to 320 − 4 − 100 = 216. Centring gives x 45, which is raised to the left margin 100 + 8 =
// 108.
TEST(PopoverPlacement, WorksInAWindowThatDoesNotStartAtTheOrigin) {
  const juce::Rectangle<int> window(100, 50, 400, 300);
  EXPECT_EQ(placePopover({100, 320, 40, 20}, juce::Point<int>{150, 100}, window),
            juce::Point<int>(108, 216));
}

}  // namespace
}  // namespace zandiro
