/*
 * Names and titles the component after its region, and paints the empty region panel in the
 * palette found for it.
 */
#include "ui/frame/region_placeholder.h"

#include "ui/kit/region_panel.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

RegionPlaceholder::RegionPlaceholder(const juce::String& regionName) : juce::Component(regionName) {
  setTitle(regionName);
}

void RegionPlaceholder::paint(juce::Graphics& g) {
  drawRegionPanel(g, getLocalBounds(), paletteOf(*this));
}

}  // namespace zandiro
