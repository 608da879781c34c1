// Feeds arbitrary bytes to the voicing preset file reader. What it takes must
// write back and read again the same, and importing it must leave a store
// whose presets all resolve.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/chord_notes.h"
#include "engine/user_voicings.h"
#include "state/store.h"
#include "state/stored_value_limits.h"
#include "state/voicing_preset_file.h"

namespace {

void check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const zandiro::PresetFileReading reading = zandiro::readVoicingPresetFile(text);
  // A reported problem means nothing was taken.
  if (!reading.problem.empty()) check(reading.presets.empty());
  check(reading.presets.size() <= zandiro::mostCarried(zandiro::Carried::VoicingPresets));
  for (const zandiro::VoicingPreset& preset : reading.presets)
    for (int offset : preset.offsets) check(offset >= -10 && offset <= 10);
  if (reading.presets.empty()) return 0;

  // Round trip: the taken presets, written as a file through UserVoicings and read again, must
  // match in count, order, names and offsets.
  const zandiro::PresetFileReading again = zandiro::readVoicingPresetFile(
      zandiro::voicingPresetFileText(zandiro::UserVoicings(reading.presets)));
  check(again.presets.size() == reading.presets.size());
  for (size_t k = 0; k < again.presets.size(); ++k) {
    check(again.presets[k].name == reading.presets[k].name);
    check(again.presets[k].offsets == reading.presets[k].offsets);
  }

  // A fixed clock and random source keep the store's behaviour the same for each input.
  zandiro::Store store({.clock = [] { return int64_t{0}; }, .random = [] { return 0.5; }});
  store.importVoicings(reading.presets);
  // Importing selects the last imported preset as the current voicing.
  check(store.state().voicing == reading.presets.back().name);
  const zandiro::UserVoicings& presets = store.state().userVoicings;
  for (const zandiro::VoicingPreset& preset : reading.presets) check(presets.contains(preset.name));
  // Every chord is sounded with the imported presets, so none of them can make note lookup crash.
  for (const zandiro::Chord& chord : store.state().progression)
    (void)zandiro::notesOf(chord, presets);
  return 0;
}
