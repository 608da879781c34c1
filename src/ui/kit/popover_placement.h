#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace zandiro {

inline constexpr int kPopoverEdgeMargin = 8;
inline constexpr int kPopoverGap = 4;
inline constexpr juce::Point<int> kUnmeasuredPopoverSize{150, 0};

// Where a popover hanging from `trigger` goes (its top left), all in the
// window's coordinates: centred on the trigger and kept 8 px inside the
// window's sides, 4 px below it; 4 px above it instead only when it is taller
// than the room below and there is more room above, never closer than 8 px
// to the top. A popover not yet measured counts as 150 × 0.
juce::Point<int> placePopover(juce::Rectangle<int> trigger,
                              std::optional<juce::Point<int>> measuredSize,
                              juce::Rectangle<int> window);

}  // namespace zandiro
