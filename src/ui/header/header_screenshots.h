#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/frame/ui_services.h"

namespace zandiro {

// The header and the transport bar, 1112 px wide, in both themes, the
// transport bar idle and with each settings panel open, and the header with
// Type In open, as PNG files in `directory`. Leaves the panels closed.
void writeHeaderScreenshots(UiServices& services, const juce::File& directory);

}  // namespace zandiro
