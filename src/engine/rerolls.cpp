/*
 * Re-rolls a single chord in four ways, each leaving rests unchanged. functionalSwap keeps the
 * harmonic function of the chord's degree. modalInterchange borrows a random function's chord from
 * the other mode. diatonicSpin moves to another degree of the mode, and surpriseChord takes any
 * quality and root. All of them build through rebuild, which keeps the old voicing and moves the
 * new chord toward the previous chord's mean pitch, or toward the chord's own. Every draw comes
 * from the passed RandomSource, so a seeded source repeats its results.
 */
#include "engine/rerolls.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/generator.h"
#include "engine/transform_math.h"
#include "model/pitch.h"
#include "theory/harmonic_function.h"
#include "theory/key_scale.h"
#include "theory/quality.h"
#include "theory/quality_table.h"

namespace zandiro {

namespace {

// Caps on the retries. When a cap is hit, swap and surprise return the original chord, and the
// spin falls back to the pool's first pair.
constexpr int kSwapAttempts = 20;
constexpr int kSpinDraws = 20;
constexpr int kSurpriseAttempts = 12;

// Where the re-rolled chord should sit: near the chord before it, else where it was.
double targetPitchFor(const Chord& chord, const Chord* previous, const UserVoicings& userVoicings) {
  // The mean is taken over the notes as they sound with the user voicings, from the previous chord
  // when one is given.
  return meanPitch(notesOf(previous ? *previous : chord, userVoicings));
}

// A fresh record in the old chord's voicing and inversion, moved to the target register.
Chord rebuild(const Chord& old, int root, std::string_view quality, int inversion,
              double targetPitch, const UserVoicings& userVoicings) {
  // Starting from a default record means only the root, type, voicing and inversion come across
  // from the old chord.
  Chord fresh;
  fresh.root = root;
  fresh.type = quality;
  fresh.voicing = old.voicing;
  fresh.inversion = inversion;
  return moveToRegister(makeChord(std::move(fresh)), targetPitch, userVoicings);
}

// The old inversion carried over as far as the new quality has tones.
int carriedInversion(const Chord& old, std::string_view quality) {
  // Example: inversion 3 carried onto a triad with 3 intervals becomes 0. The max keeps the
  // divisor at least 1.
  return floorMod(old.inversion, std::max(intervalCount(quality), 1));
}

Chord rebuildOnDegree(const Chord& old, int degree, int keyRoot, std::string_view quality,
                      double targetPitch, const UserVoicings& userVoicings) {
  // The degree is counted from the key, so adding keyRoot and wrapping gives the absolute root's
  // pitch class.
  return rebuild(old, pitchClass(degree + keyRoot), quality, carriedInversion(old, quality),
                 targetPitch, userVoicings);
}

// The swap draws from the chord-type cycle, dyads included, not from the palette.
std::vector<std::string_view> swapCandidates(int degree, Complexity complexity, Mode mode,
                                             ChordClass chordClass) {
  // Walks down from the requested complexity level to level 0 and returns the first level's
  // qualities that fit the key on that degree. If no level has any, it returns a single fallback.
  std::vector<std::string_view> fitting;
  for (int level = static_cast<int>(complexity); level >= 0; --level) {
    for (std::string_view quality : typeCycleList(static_cast<Complexity>(level)))
      if (fitsKey(degree, quality, mode)) fitting.push_back(quality);
    if (!fitting.empty()) return fitting;
  }
  return {fallbackQuality(complexity, chordClass)};
}

std::vector<DegreeClass> distinctPairs(Mode mode) {
  std::vector<DegreeClass> pool;
  // The linear find drops repeats, keeping each pair where it first appears.
  for (HarmonicFunction function : kHarmonicFunctions)
    for (const DegreeClass& pair : functionTable(mode, function))
      if (std::ranges::find(pool, pair) == pool.end()) pool.push_back(pair);
  return pool;
}

// Every (degree, class) pair of the mode's function table once, in table order.
std::span<const DegreeClass> spinPool(Mode mode) {
  // Both pools are built once, in Major then Minor order, and picked by the mode's enum value.
  static const std::array<std::vector<DegreeClass>, 2> pools{distinctPairs(Mode::Major),
                                                             distinctPairs(Mode::Minor)};
  return pools[static_cast<size_t>(mode)];
}

// Every quality that sounds at least two notes, in table order.
std::span<const std::string_view> surprisePool() {
  static const std::vector<std::string_view> pool = [] {
    std::vector<std::string_view> names;
    for (const QualityDef& quality : kQualityTable)
      if (quality.intervalCount >= 2) names.push_back(quality.name);
    return names;
  }();
  return pool;
}

// floor(r * size) for one draw r, kept inside the range.
int drawIndex(int size, const RandomSource& random) {
  // Example: size 12 and r = 0.999 give index 11. The clamp keeps a draw of 1 or more on the last
  // index.
  const int index = static_cast<int>(std::floor(random() * size));
  return std::clamp(index, 0, size - 1);
}

}  // namespace

Chord functionalSwap(const Chord& chord, Complexity complexity, Mode mode, int keyRoot,
                     const Chord* previous, const UserVoicings& userVoicings,
                     const RandomSource& random) {
  if (isRest(chord)) return chord;
  const HarmonicFunction function = functionOfRoot(pitchClass(chord.root - keyRoot), mode);
  const double target = targetPitchFor(chord, previous, userVoicings);
  const std::vector<int> ownNotes = notesOf(chord, userVoicings);

  // Each attempt draws a pair from this function's table, then a quality for it. An attempt
  // succeeds when the rebuilt chord's sounded notes differ from the original's.
  for (int attempt = 0; attempt < kSwapAttempts; ++attempt) {
    const DegreeClass pair = pickUniform(functionTable(mode, function), random);
    const std::vector<std::string_view> candidates =
        swapCandidates(pair.degree, complexity, mode, pair.chordClass);
    const std::string_view quality =
        pickUniform(std::span<const std::string_view>(candidates), random);
    Chord swapped = rebuildOnDegree(chord, pair.degree, keyRoot, quality, target, userVoicings);
    // Comparing sounded notes means a different record with the same notes still counts as no
    // change.
    if (notesOf(swapped, userVoicings) != ownNotes) return swapped;
  }
  return chord;
}

Chord modalInterchange(const Chord& chord, Mode mode, Complexity complexity, int keyRoot,
                       const Chord* previous, const UserVoicings& userVoicings,
                       const RandomSource& random) {
  if (isRest(chord)) return chord;
  // The function is drawn at random, not taken from the chord's own degree.
  const Mode borrowedMode = otherMode(mode);
  const HarmonicFunction function =
      pickUniform(std::span<const HarmonicFunction>(kHarmonicFunctions), random);
  const DegreeClass pair = pickUniform(functionTable(borrowedMode, function), random);
  const std::vector<std::string_view> candidates =
      drawableQualities(pair.degree, complexity, borrowedMode, pair.chordClass);
  const std::string_view quality =
      pickUniform(std::span<const std::string_view>(candidates), random);
  // No retry: a borrowed chord may sound like the one it replaces.
  return rebuildOnDegree(chord, pair.degree, keyRoot, quality,
                         targetPitchFor(chord, previous, userVoicings), userVoicings);
}

Chord diatonicSpin(const Chord& chord, Complexity complexity, Mode mode, int keyRoot,
                   const Chord* previous, const UserVoicings& userVoicings,
                   const RandomSource& random) {
  if (isRest(chord)) return chord;
  const std::span<const DegreeClass> pool = spinPool(mode);
  const int currentDegree = pitchClass(chord.root - keyRoot);
  // If all 20 draws land on the current degree, the spin uses the pool's first pair, even when
  // that pair shares the degree.
  DegreeClass choice = pool.front();
  for (int draw = 0; draw < kSpinDraws; ++draw) {
    const DegreeClass& drawn = pickUniform(pool, random);
    // Only the degree must change; a pair on a new degree may have any chord class.
    if (drawn.degree != currentDegree) {
      choice = drawn;
      break;
    }
  }
  const std::vector<std::string_view> candidates =
      drawableQualities(choice.degree, complexity, mode, choice.chordClass);
  const std::string_view quality =
      pickUniform(std::span<const std::string_view>(candidates), random);
  return rebuildOnDegree(chord, choice.degree, keyRoot, quality,
                         targetPitchFor(chord, previous, userVoicings), userVoicings);
}

Chord surpriseChord(const Chord& chord, const Chord* previous, const UserVoicings& userVoicings,
                    const RandomSource& random) {
  if (isRest(chord)) return chord;
  const double target = targetPitchFor(chord, previous, userVoicings);
  const std::vector<int> ownNotes = notesOf(chord, userVoicings);

  for (int attempt = 0; attempt < kSurpriseAttempts; ++attempt) {
    const std::string_view quality = pickUniform(surprisePool(), random);
    // The root is a uniform pitch class from 0 to 11, unrelated to the key.
    const int root = drawIndex(12, random);
    // Every quality in the pool has at least two tones, so the inversion has a real choice.
    const int inversion = drawIndex(intervalCount(quality), random);
    Chord surprise = rebuild(chord, root, quality, inversion, target, userVoicings);
    if (notesOf(surprise, userVoicings) != ownNotes) return surprise;
  }
  return chord;
}

}  // namespace zandiro
