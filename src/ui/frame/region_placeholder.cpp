#include "ui/frame/region_placeholder.h"

#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

RegionPlaceholder::RegionPlaceholder(const juce::String& regionName) : juce::Component(regionName) {
  setTitle(regionName);
}

void RegionPlaceholder::paint(juce::Graphics& g) {
  const auto& palette = paletteOf(*this);
  const auto panel = getLocalBounds().toFloat().reduced(kBorderWidth / 2);
  g.setColour(palette.card);
  g.fillRoundedRectangle(panel, kPanelRadius);
  g.setColour(palette.line);
  g.drawRoundedRectangle(panel, kPanelRadius, kBorderWidth);
}

}  // namespace zandiro
