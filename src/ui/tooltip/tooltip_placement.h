#pragma once

#include <juce_graphics/juce_graphics.h>

namespace zandiro {

inline constexpr float kTooltipWindowMargin = 6;  // the box stays this far inside the window
inline constexpr float kTooltipGap = 8;           // between the box and its control
inline constexpr float kTooltipArrowInset = 12;   // nearest the arrow's centre gets to a corner

struct TooltipPlacement {
  juce::Point<float> topLeft;
  bool below = false;     // under the control, with the arrow on the box's top edge
  float arrowCentre = 0;  // from the box's left edge
};

// Where a box of `boxSize` goes for `control`, both in window coordinates:
// centred above the control, or below it when there is no room above.
TooltipPlacement placeTooltip(juce::Rectangle<float> control, juce::Point<float> boxSize,
                              float windowWidth);

}  // namespace zandiro
