#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/frame/ui_services.h"

namespace zandiro {

// Draws the timeline headless in both themes into PNG files: cards of 1 to 8
// beats and a rest, a selection with its menu open, a playing card, and a
// reorder drag in progress. Changes the progression of the store it is given.
void writeTimelineScreenshots(UiServices& services, const juce::File& directory);

}  // namespace zandiro
