#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/user_voicings.h"

namespace zandiro {

// The file Export preset writes and Import preset reads.
inline constexpr std::string_view kVoicingPresetFileName = "zandiro_voicings.json";
inline constexpr std::string_view kVoicingPresetFileExtension = ".json";
// What Import preset logs for a file it cannot read as JSON.
inline constexpr std::string_view kVoicingPresetParseFailure = "Failed to parse voicings JSON";
// What it logs for a file that reads but holds no preset.
inline constexpr std::string_view kVoicingPresetFileEmpty = "Voicing preset file holds no preset";

// A preset file as read: the presets it holds in file order, or why it gives
// none. `problem` is empty when the file simply holds no preset; it names the
// figure when the file is larger or wider than the workbench takes, and says
// so when the text is no JSON it can read.
struct PresetFileReading {
  std::vector<VoicingPreset> presets;
  std::string problem;
};

// Only members with a name whose value is an array made entirely of numbers
// are taken; anything else in the object is ignored. A name given twice keeps its last
// value, in the place of its first, as every JSON reader does. Offsets are limited like every
// stored octave offset.
PresetFileReading readVoicingPresetFile(std::string_view text);

// The presets as the file holds them, oldest first: one member per preset,
// two-space indented.
std::string voicingPresetFileText(const UserVoicings& presets);

}  // namespace zandiro
