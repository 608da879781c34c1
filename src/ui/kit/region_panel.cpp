#include "ui/kit/region_panel.h"

namespace zandiro {

void drawRegionPanel(juce::Graphics& g, juce::Rectangle<int> bounds, const Palette& palette) {
  // Half a pixel in, so the hairline falls on whole pixels.
  const auto panel = bounds.toFloat().reduced(kBorderWidth / 2);
  g.setColour(palette.card);
  g.fillRoundedRectangle(panel, kPanelRadius);
  g.setColour(palette.line);
  g.drawRoundedRectangle(panel, kPanelRadius, kBorderWidth);
}

}  // namespace zandiro
