#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "state/store.h"

namespace zandiro {

// The user voicing presets as a file: a JSON object mapping each preset's
// name to its per-voice octave offsets.
inline constexpr std::string_view kVoicingPresetFileName = "zandiro_voicings.json";
inline constexpr std::string_view kVoicingPresetFileExtension = ".json";
// Far beyond any set of presets a person makes; larger files are refused unread.
inline constexpr size_t kMaxVoicingPresetFileBytes = 1024 * 1024;

inline constexpr std::string_view kVoicingPresetParseFailure = "Failed to parse voicings JSON";

// The file's text, two spaces to a level, presets in the order given.
std::string voicingPresetFileText(const std::vector<Store::VoicingPreset>& presets);

struct VoicingPresetFileRead {
  std::vector<Store::VoicingPreset> presets;  // in the file's order
  std::string problem;                        // why nothing was taken; empty when presets were
};

// Takes every entry whose value is an array made entirely of numbers (each
// rounded to a whole octave and kept within reach); anything else in the
// object, and entries without a name, are passed over. Text that is too large,
// is not UTF-8 JSON or holds no object gives no presets and the problem.
VoicingPresetFileRead readVoicingPresetFile(std::string_view text);

}  // namespace zandiro
