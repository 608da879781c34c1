// Feeds arbitrary bytes to the chord text parsers: they must never crash,
// hang or read out of bounds, whatever the encoding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "theory/chord_text_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The first byte picks the key root, like any of the twelve keys a user may store.
  const int keyRoot = size > 0 ? data[0] % 12 : 0;
  for (zandiro::Mode mood : zandiro::kModes) {
    for (const zandiro::Chord& chord : zandiro::parseChordText(text, mood, keyRoot))
      if (chord.root < 0 || chord.root > 11) __builtin_trap();
    if (auto chord = zandiro::parseSingleChord(text, mood, keyRoot))
      if (chord->root < 0 || chord->root > 11) __builtin_trap();
  }
  return 0;
}
