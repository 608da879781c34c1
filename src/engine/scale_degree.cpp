#include <algorithm>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/generator.h"
#include "engine/transform_math.h"
#include "engine/transforms.h"
#include "model/pitch.h"
#include "theory/key_scale.h"
#include "theory/quality.h"
#include "theory/quality_table.h"

namespace zandiro {

namespace {

constexpr int kStepsPerOctave = 7;

const QualitySubfamily* subfamilyHolding(std::span<const QualitySubfamily> subfamilies,
                                         std::string_view quality) {
  for (const QualitySubfamily& subfamily : subfamilies)
    if (std::ranges::find(subfamily.qualities, quality) != subfamily.qualities.end())
      return &subfamily;
  return nullptr;
}

// The first candidate that belongs to the sub-family, if any does.
std::optional<std::string_view> firstMember(const std::vector<std::string_view>& candidates,
                                            const QualitySubfamily& subfamily) {
  for (std::string_view candidate : candidates)
    if (std::ranges::find(subfamily.qualities, candidate) != subfamily.qualities.end())
      return candidate;
  return std::nullopt;
}

// Keeps the chord's kind on the new degree: a candidate of the wanted quality's
// sub-family when the degree offers one; among extensions a thirteenth may
// settle for an eleventh or a ninth; otherwise the degree's first candidate.
std::string_view chooseQuality(const std::vector<std::string_view>& candidates, Complexity level,
                               std::string_view wanted) {
  const std::span<const QualitySubfamily> subfamilies = qualitySubfamilies(level);
  const QualitySubfamily* home = subfamilyHolding(subfamilies, wanted);
  if (home == nullptr) return candidates.front();
  if (auto member = firstMember(candidates, *home)) return *member;
  if (level != Complexity::Extensions) return candidates.front();
  for (const QualitySubfamily* lower = home; lower != subfamilies.data();) {
    --lower;
    if (auto member = firstMember(candidates, *lower)) return *member;
  }
  return candidates.front();
}

}  // namespace

Chord scaleDegreeShift(const Chord& chord, int steps, int keyRoot, Mode mode) {
  if (isRest(chord)) return chord;
  const std::span<const ScaleStep> scale = diatonicSteps(mode);

  const int from = nearestScaleStep(chord.root, keyRoot, mode);
  const int landing = from + steps;
  const int to = floorMod(landing, kStepsPerOctave);
  const int shift = scale[to].degree + 12 * floorDiv(landing, kStepsPerOctave) - scale[from].degree;

  Chord moved = chord;
  moved.root = pitchClass(keyRoot + scale[to].degree);
  moved.octave = clampOctave(floorDiv(chord.octave * 12 + chord.root + shift, 12));
  if (chord.customNotes && !chord.customNotes->empty()) {
    for (int& note : *moved.customNotes) note += shift;
    return moved;
  }

  // A chord that had to fall back to another level remembers what the user
  // asked for, so the next move can return to it.
  const std::optional<Complexity> intendedLevel =
      chord.intendedComplexity ? parseComplexity(*chord.intendedComplexity) : std::nullopt;
  const Complexity level = intendedLevel.value_or(complexityOf(chord.type));
  const std::string wanted = chord.intendedType.value_or(chord.type);

  const ChordClass triad = scale[to].chordClass;
  const std::vector<std::string_view> candidates =
      qualityCandidates(pitchClass(moved.root - keyRoot), level, mode, triad);
  const std::string_view quality =
      candidates.empty() ? chordClassName(triad) : chooseQuality(candidates, level, wanted);

  moved.type = std::string(quality);
  moved.inversion = floorMod(chord.inversion, intervalCount(quality));
  if (complexityOf(quality) != level) {
    moved.intendedComplexity = std::string(complexityName(level));
    moved.intendedType = wanted;
  } else {
    moved.intendedComplexity.reset();
    moved.intendedType.reset();
  }
  return makeChord(std::move(moved));
}

}  // namespace zandiro
