/*
 * Picks a card colour by hashing the chord's colour key with 32-bit FNV-1a and taking the hash
 * modulo the palette size. The light and dark lookups share that one index, so a chord's two
 * colours are always partners.
 */
#include "theory/chord_color.h"

#include <algorithm>
#include <vector>

#include "model/pitch.h"
#include "theory/quality_table.h"

namespace zandiro {

namespace {

constexpr std::uint32_t kFnvOffsetBasis = 2166136261u;
constexpr std::uint32_t kFnvPrime = 16777619u;

size_t paletteIndex(const Chord& c) { return fnv1a32(chordColorKey(c)) % kLightPalette.size(); }

}  // namespace

std::uint32_t fnv1a32(std::string_view text) {
  std::uint32_t hash = kFnvOffsetBasis;
  for (char ch : text) {
    hash ^= static_cast<unsigned char>(ch);
    hash *= kFnvPrime;  // wraps modulo 2^32
  }
  return hash;
}

std::string chordColorKey(const Chord& c) {
  const auto intervals = intervalsOf(c.type);
  std::vector<int> sorted(intervals.begin(), intervals.end());
  // Sorting makes the key independent of the order in which intervalsOf lists them, so chords with
  // equal interval sets get the same colour.
  std::ranges::sort(sorted);
  std::string key = std::to_string(pitchClass(c.root)) + "-";
  for (size_t i = 0; i < sorted.size(); ++i) {
    if (i > 0) key += ',';
    key += std::to_string(sorted[i]);
  }
  return key;
}

std::string_view chordColorLight(const Chord& c) { return kLightPalette[paletteIndex(c)]; }

std::string_view chordColorDark(const Chord& c) { return kDarkPalette[paletteIndex(c)]; }

}  // namespace zandiro
