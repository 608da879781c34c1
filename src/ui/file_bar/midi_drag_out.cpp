#include "ui/file_bar/midi_drag_out.h"

namespace zandiro {

MidiDragOut platformMidiDragOut(std::shared_ptr<DragOutFolder> folder) {
  return MidiDragOut{
      .folder = std::move(folder),
      .start =
          [](const std::filesystem::path& file, juce::Component& source) {
            juce::StringArray files;
            files.add(juce::String::fromUTF8(file.c_str()));
            // A copy: the file stays ours, for the next drag and the clean-up.
            juce::DragAndDropContainer::performExternalDragDropOfFiles(files, false, &source);
          },
  };
}

}  // namespace zandiro
