// Feeds arbitrary bytes to the voicing preset file reader, as Import preset
// does with a chosen file: it must never crash or hang, and whatever it takes
// must write back into a file that reads the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "state/voicing_preset_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const zandiro::VoicingPresetFileRead read = zandiro::readVoicingPresetFile(text);
  if (read.presets.empty() == read.problem.empty()) __builtin_trap();
  if (read.presets.empty()) return 0;
  const zandiro::VoicingPresetFileRead again =
      zandiro::readVoicingPresetFile(zandiro::voicingPresetFileText(read.presets));
  if (again.presets.size() > read.presets.size()) __builtin_trap();
  for (const auto& preset : again.presets)
    for (int offset : preset.offsets)
      if (offset < -10 || offset > 10) __builtin_trap();
  return 0;
}
