/*
 * Places a popover by centring it on its trigger, clamping it inside the window's sides, then
 * choosing whether it hangs below or flips above.
 */
#include "ui/kit/popover_placement.h"

#include <algorithm>
#include <cmath>

namespace zandiro {

juce::Point<int> placePopover(juce::Rectangle<int> trigger,
                              std::optional<juce::Point<int>> measuredSize,
                              juce::Rectangle<int> window) {
  const auto size = measuredSize.value_or(kUnmeasuredPopoverSize);
  const int width = size.x, height = size.y;

  const double centre = trigger.getX() + trigger.getWidth() / 2.0;
  int x = static_cast<int>(std::lround(centre - width / 2.0));
  // The left edge wins when the popover is wider than the window.
  x = std::min(x, window.getRight() - kPopoverEdgeMargin - width);
  x = std::max(x, window.getX() + kPopoverEdgeMargin);

  const int roomBelow = window.getBottom() - trigger.getBottom() - kPopoverEdgeMargin;
  const int roomAbove = trigger.getY() - window.getY() - kPopoverEdgeMargin;
  // The popover flips only when it does not fit below and there is more room above. For example,
  // height 200 with 120 px below and 300 above gives y = trigger top − 4 − 200, never less than 8
  // px under the window top.
  if (height > roomBelow && roomAbove > roomBelow) {
    const int y =
        std::max(trigger.getY() - kPopoverGap - height, window.getY() + kPopoverEdgeMargin);
    return {x, y};
  }
  return {x, trigger.getBottom() + kPopoverGap};
}

}  // namespace zandiro
