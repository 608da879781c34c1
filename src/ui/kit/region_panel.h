#pragma once

#include <juce_graphics/juce_graphics.h>

#include "ui/kit/theme.h"

namespace zandiro {

// The panel every region of the window stands on: `card` fill, a `line`
// hairline, the panel radius.
void drawRegionPanel(juce::Graphics& g, juce::Rectangle<int> bounds, const Palette& palette);

}  // namespace zandiro
