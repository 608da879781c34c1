#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/user_voicings.h"

namespace zandiro {

// The file Export preset writes and Import preset reads.
inline constexpr std::string_view kVoicingPresetFileName = "zandiro_voicings.json";

// A preset file as read: the presets it holds in file order, or why it gives
// none. `problem` is empty when the file simply holds no preset; it names the
// figure when the file is larger or wider than the workbench takes, and says
// so when the text is no JSON it can read.
struct PresetFileReading {
  std::vector<VoicingPreset> presets;
  std::string problem;
};

// Only members whose value is an array made entirely of numbers are taken;
// anything else in the object is ignored. A name given twice keeps its last
// value, in the place of its first, as every JSON reader does. Offsets are limited like every
// stored octave offset.
PresetFileReading readVoicingPresetFile(std::string_view text);

// The presets as the file holds them, oldest first: one member per preset,
// two-space indented.
std::string voicingPresetFileText(const UserVoicings& presets);

}  // namespace zandiro
