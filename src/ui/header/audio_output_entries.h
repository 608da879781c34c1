#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "audio/audio_device_choice.h"
#include "ui/header/midi_panel_entries.h"

namespace zandiro {

inline constexpr std::string_view kSystemDefaultEntry = "System Default";

// "System Default", then every device as "TYPE: NAME". A chosen device
// missing from the list selects "System Default": that is what plays then.
SelectorEntries outputDeviceEntries(const std::vector<AudioDeviceChoice>& devices,
                                    const std::optional<AudioDeviceChoice>& chosen);
// The device of entry `index` of outputDeviceEntries; none for "System Default".
std::optional<AudioDeviceChoice> outputDeviceAtEntry(const std::vector<AudioDeviceChoice>& devices,
                                                     int index);

}  // namespace zandiro
