#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "state/store.h"

namespace zandiro {

// A click on a card's body: with Shift the range from the last single
// selection, with Command/Control the card toggled, else the card alone.
void selectByClick(Store& store, int index, juce::ModifierKeys mods);

}  // namespace zandiro
