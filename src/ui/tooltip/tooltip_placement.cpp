#include "ui/tooltip/tooltip_placement.h"

#include <algorithm>

namespace zandiro {

TooltipPlacement placeTooltip(juce::Rectangle<float> control, juce::Point<float> boxSize,
                              float windowWidth) {
  const float centre = control.getCentreX();
  const float left =
      std::max(kTooltipWindowMargin,
               std::min(windowWidth - boxSize.x - kTooltipWindowMargin, centre - boxSize.x / 2));
  const float above = control.getY() - boxSize.y - kTooltipGap;
  const bool below = above < kTooltipWindowMargin;
  const float top = below ? control.getBottom() + kTooltipGap : above;
  // Written as max(min) rather than clamp: a box narrower than two insets must not trip it.
  const float arrow =
      std::max(kTooltipArrowInset, std::min(boxSize.x - kTooltipArrowInset, centre - left));
  return {{left, top}, below, arrow};
}

}  // namespace zandiro
