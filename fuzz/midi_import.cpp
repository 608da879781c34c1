// Feeds arbitrary bytes to the MIDI file import, reader and grouping both: a
// hostile file must end in "Could not read file" or a message, never a crash,
// a division by zero or an endless loop.
#include <cstddef>
#include <cstdint>
#include <span>

#include "io/media/midi_file_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const zandiro::ImportResult result =
      zandiro::importMidiFile(std::span<const uint8_t>(data, size), 0, zandiro::Mode::Major);
  if (result.ok() == result.progression.empty()) __builtin_trap();
  for (const zandiro::Chord& chord : result.progression)
    if (chord.durationBeats < 1 || chord.durationBeats > 16) __builtin_trap();
  return 0;
}
