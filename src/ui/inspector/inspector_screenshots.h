#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/frame/ui_services.h"

namespace zandiro {

// Draws the inspector and the keyboard bar headless in both themes into PNG
// files: the placeholder, one chord, several chords, the editor with an exact
// match, a closest guess and invalid text, the clipboard menu; the keyboard
// with a chord, with notes beyond its range, the voicing menu with user
// presets and an armed deletion. Changes the progression and the presets of
// the store it is given.
void writeInspectorScreenshots(UiServices& services, const juce::File& directory);

}  // namespace zandiro
