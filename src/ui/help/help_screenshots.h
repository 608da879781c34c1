#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zandiro {

// The Help & About drawer over an empty window, in both themes: chapters
// closed, each chapter open, the parameter reference with a group open, a search with its matches
// marked and a search with no matches, as PNG files in `directory`. False when a file could not be
// written.
bool writeHelpScreenshots(const juce::File& directory);

}  // namespace zandiro
