// Feeds arbitrary bytes to the chord editor's note list reader: it must never
// crash, hang or give a note outside MIDI 0..127.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "theory/note_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The first byte picks the octave a bare note name is read in, like a chord's 0..8.
  const int octave = size > 0 ? data[0] % 9 : 4;
  if (auto notes = zandiro::parseNoteList(text, octave))
    for (int note : *notes)
      if (note < 0 || note > 127) __builtin_trap();
  return 0;
}
