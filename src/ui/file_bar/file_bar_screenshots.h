#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zandiro {

// The bottom row with the file and sharing bar, at twice its size, in both
// themes: idle, Reset armed, the share check mark and a WAV render under
// way, as PNG files in `directory`. False when a file could not be written.
bool writeFileBarScreenshots(const juce::File& directory);

}  // namespace zandiro
