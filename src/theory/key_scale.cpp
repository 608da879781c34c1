/*
 * Gives each mode its key tones and its seven diatonic steps with their triad classes, and uses
 * them to answer two questions: whether a chord quality on a degree stays inside the key, and
 * which step a root lies nearest. fitsKey treats a degree as semitones above the key root and
 * checks it against keyScale, while nearestScaleStep adds keyRoot itself and measures against
 * diatonicSteps.
 */
#include "theory/key_scale.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "model/pitch.h"
#include "theory/quality_table.h"

namespace zandiro {

namespace {

constexpr std::array<int, 7> kMajorScale{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 8> kMinorScale{0, 2, 3, 5, 7, 8, 10, 11};

constexpr std::array<ScaleStep, 7> kMajorSteps{{
    {0, ChordClass::Major},
    {2, ChordClass::Minor},
    {4, ChordClass::Minor},
    {5, ChordClass::Major},
    {7, ChordClass::Major},
    {9, ChordClass::Minor},
    {11, ChordClass::Diminished},
}};

constexpr std::array<ScaleStep, 7> kMinorSteps{{
    {0, ChordClass::Minor},
    {2, ChordClass::Diminished},
    {3, ChordClass::Major},
    {5, ChordClass::Minor},
    {7, ChordClass::Minor},
    {8, ChordClass::Major},
    {10, ChordClass::Major},
}};

}  // namespace

std::span<const int> keyScale(Mode m) {
  if (m == Mode::Major) return kMajorScale;
  return kMinorScale;
}

std::span<const ScaleStep> diatonicSteps(Mode m) {
  if (m == Mode::Major) return kMajorSteps;
  return kMinorSteps;
}

bool fitsKey(int degree, std::string_view quality, Mode m) {
  const QualityDef* def = findQuality(quality);
  if (def == nullptr) return false;
  const auto scale = keyScale(m);
  return std::ranges::all_of(def->intervals(), [&](int interval) {
    return std::ranges::find(scale, pitchClass(degree + interval)) != scale.end();
  });
}

int nearestScaleStep(int root, int keyRoot, Mode mode) {
  const std::span<const ScaleStep> steps = diatonicSteps(mode);
  int nearest = 0;
  int nearestDistance = 12;
  for (int index = 0; index < static_cast<int>(steps.size()); ++index) {
    const int apart =
        std::abs(pitchClass(keyRoot + steps[static_cast<size_t>(index)].degree) - pitchClass(root));
    // The distance around the circle is at most 6, so pitch classes 1 and 11 are 2 apart.
    const int distance = std::min(apart, 12 - apart);
    // The test is strict, so a tie keeps the lower index: F# in C major is 1 from both F and G,
    // and the result is F's index 3.
    if (distance < nearestDistance) {
      nearest = index;
      nearestDistance = distance;
    }
  }
  return nearest;
}

}  // namespace zandiro
