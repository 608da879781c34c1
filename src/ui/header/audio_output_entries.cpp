/*
 * Maps the listed output devices to selector entries and back: entry 0 is always System Default,
 * and entry i names devices[i - 1].
 */
#include "ui/header/audio_output_entries.h"

namespace zandiro {

SelectorEntries outputDeviceEntries(const std::vector<AudioDeviceChoice>& devices,
                                    const std::optional<AudioDeviceChoice>& chosen) {
  SelectorEntries entries{{std::string(kSystemDefaultEntry)}, 0};
  for (const AudioDeviceChoice& device : devices) {
    // The index is taken before the push, so it is the chosen device's own entry. For example, a
    // match on the second device selects entry 2.
    if (chosen && device == *chosen) entries.selected = static_cast<int>(entries.labels.size());
    entries.labels.push_back(deviceLine(device));
  }
  return entries;
}

std::optional<AudioDeviceChoice> outputDeviceAtEntry(const std::vector<AudioDeviceChoice>& devices,
                                                     int index) {
  // Entry 0 and any index past the list give none, just as System Default does.
  if (index < 1 || index > static_cast<int>(devices.size())) return std::nullopt;
  return devices[static_cast<size_t>(index - 1)];
}

}  // namespace zandiro
