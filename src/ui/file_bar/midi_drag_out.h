#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "ui/file_bar/drag_out_folder.h"

namespace zandiro {

// How a drag on the MIDI button carries the progression out of the window to
// another program. Whoever hands one in keeps the folder for as long as a
// dropped file may still be read; without one such a drag does nothing.
struct MidiDragOut {
  std::shared_ptr<DragOutFolder> folder;  // where the dragged files are written
  // Starts the drag of `file` from `source`, the control the pointer holds.
  std::function<void(const std::filesystem::path& file, juce::Component& source)> start;

  bool isSet() const { return folder != nullptr && start != nullptr; }
};

// The platform's drag of files to other programs, over `folder`.
MidiDragOut platformMidiDragOut(std::shared_ptr<DragOutFolder> folder);

}  // namespace zandiro
