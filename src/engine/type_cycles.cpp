/*
 * Steps a chord's quality through two kinds of cycle, leaving rests unchanged.
 * cycleComplexityLevel moves to the next complexity level, wrapping to the first. It keeps the
 * chord's colour family and takes the first palette quality that is not an excluded dyad and fits
 * the key at the chord's degree, or the first allowed quality when none fits. cycleChordType steps
 * to the next quality in the current level's cycle list, wrapping. Both finish through
 * withQuality, which keeps the inversion within the new quality's range and drops the intended
 * fields.
 */
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/transform_math.h"
#include "engine/transforms.h"
#include "model/pitch.h"
#include "theory/key_scale.h"
#include "theory/quality.h"
#include "theory/quality_table.h"

namespace zandiro {

namespace {

// The palette row that keeps the chord's colour on the next level.
ChordClass paletteRowOf(std::string_view quality) {
  switch (qualityFamily(quality)) {
    case QualityFamily::Minor:
      return ChordClass::Minor;
    case QualityFamily::Diminished:
      return ChordClass::Diminished;
    case QualityFamily::Dominant:
      return ChordClass::Dominant;
    default:
      // Any family other than minor, diminished and dominant takes the Major row.
      return ChordClass::Major;
  }
}

Complexity levelAfter(Complexity level) {
  const auto at = std::ranges::find(kComplexityLevels, level);
  const auto next = at + 1;
  // The last level wraps around to the first.
  return next == kComplexityLevels.end() ? kComplexityLevels.front() : *next;
}

Chord withQuality(const Chord& chord, std::string_view quality) {
  Chord changed = chord;
  changed.type = std::string(quality);
  // The inversion wraps into the new quality's range: with an interval count of 3, inversion 3
  // becomes 0 and -1 becomes 2.
  changed.inversion = floorMod(chord.inversion, intervalCount(quality));
  changed.intendedComplexity.reset();
  changed.intendedType.reset();
  return changed;
}

}  // namespace

Chord cycleComplexityLevel(const Chord& chord, Mode mode, int keyRoot) {
  if (isRest(chord)) return chord;
  const Complexity next = levelAfter(complexityOf(chord.type));
  std::vector<std::string_view> choices;
  for (std::string_view quality : complexityPalette(next, paletteRowOf(chord.type)))
    if (!isExcludedDyad(quality)) choices.push_back(quality);
  // With no allowed quality at the next level the chord stays as it is.
  if (choices.empty()) return chord;

  // The degree is the root's distance above the key root, as a pitch class.
  const int degree = pitchClass(chord.root - keyRoot);
  const auto fitting = std::ranges::find_if(
      choices, [&](std::string_view quality) { return fitsKey(degree, quality, mode); });
  return withQuality(chord, fitting != choices.end() ? *fitting : choices.front());
}

Chord cycleChordType(const Chord& chord) {
  if (isRest(chord)) return chord;
  const std::span<const std::string_view> cycle = typeCycleList(complexityOf(chord.type));
  if (cycle.empty()) return chord;
  // Matched by exact quality string.
  const auto current = std::ranges::find(cycle, std::string_view(chord.type));
  // A quality outside the cycle (the canonical `7` among the Sevenths) starts it over.
  const auto next =
      (current == cycle.end() || current + 1 == cycle.end()) ? cycle.begin() : current + 1;
  return withQuality(chord, *next);
}

}  // namespace zandiro
