/*
 * Generates random chords and progressions from harmonic-function transitions. Each chord's
 * function comes from second-order transition weights when two earlier functions are known,
 * first-order weights with one, and a uniform pick with none. A degree and class for that function
 * are drawn from the mode's table, and a quality fitting the key is drawn at the requested
 * complexity or simpler. generateProgression feeds the function of each generated root back as
 * history, and moveToRegister shifts a chord's octave toward a target mean pitch.
 */
#include "engine/generator.h"

#include <algorithm>
#include <numeric>

#include "engine/transform_math.h"
#include "model/pitch.h"
#include "theory/harmonic_function.h"
#include "theory/key_scale.h"
#include "theory/quality.h"
#include "theory/quality_table.h"

namespace zandiro {

namespace {

// An empty note list reports middle C as its mean.
constexpr double kMiddleC = 60;

// The fifth degree always takes dominant qualities, whatever its class says.
constexpr int kDominantDegree = 7;

bool isMinorClass(ChordClass chordClass) {
  return chordClass == ChordClass::Minor || chordClass == ChordClass::Diminished;
}

HarmonicFunction nextFunction(std::optional<HarmonicFunction> previous,
                              std::optional<HarmonicFunction> beforePrevious,
                              const RandomSource& random) {
  if (previous && beforePrevious)
    return pickWeighted(functionTransitions2(*beforePrevious, *previous), random);
  if (previous) return pickWeighted(functionTransitions(*previous), random);
  return pickUniform(std::span<const HarmonicFunction>(kHarmonicFunctions), random);
}

}  // namespace

HarmonicFunction pickWeighted(const std::array<double, 3>& weights, const RandomSource& random) {
  // If random() gives 0.5 with weights {1,2,1}, x starts at 2, drops to 1, then -1, returning the
  // second function.
  double x = random() * std::accumulate(weights.begin(), weights.end(), 0.0);
  for (size_t k = 0; k < weights.size(); ++k) {
    x -= weights[k];
    if (x <= 0) return kHarmonicFunctions[k];
  }
  // Only rounding can leave something over.
  return kHarmonicFunctions.front();
}

double meanPitch(std::span<const int> notes) {
  if (notes.empty()) return kMiddleC;
  return std::accumulate(notes.begin(), notes.end(), 0.0) / static_cast<double>(notes.size());
}

Chord moveToRegister(const Chord& chord, double targetPitch, const UserVoicings& userVoicings) {
  const std::vector<int> notes = notesOf(chord, userVoicings);
  // Mean 74 and target 60 give -14/12 ≈ -1.17, so the chord moves down one octave.
  const int octaves = roundHalfUp((targetPitch - meanPitch(notes)) / 12.0);
  Chord moved = chord;
  moved.octave = clampOctave(chord.octave + octaves);
  return moved;
}

HarmonicFunction functionOfRoot(int degree, Mode mode) {
  // Degrees without a function in the mode count as Tonic.
  return functionOfDegree(degree, mode).value_or(HarmonicFunction::Tonic);
}

std::string_view fallbackThird(ChordClass chordClass) {
  return isMinorClass(chordClass) ? "min3" : "maj3";
}

std::string_view fallbackQuality(Complexity complexity, ChordClass chordClass) {
  // Dyads fall back to a third, dominants to "7", others to the class's own name.
  if (complexity == Complexity::Dyads) return fallbackThird(chordClass);
  if (chordClass == ChordClass::Dominant) return "7";
  return chordClassName(chordClass);
}

std::vector<std::string_view> qualityCandidates(int degree, Complexity complexity, Mode mode,
                                                ChordClass chordClass) {
  const auto usable = [&](std::string_view quality) {
    return !isExcludedDyad(quality) && fitsKey(degree, quality, mode);
  };
  // The fifth degree uses the Dominant row regardless of the drawn class.
  const ChordClass row = pitchClass(degree) == kDominantDegree ? ChordClass::Dominant : chordClass;

  std::vector<std::string_view> kept;
  // Levels run from the requested complexity down to 0; the first level with any usable quality
  // wins.
  for (int level = static_cast<int>(complexity); level >= 0; --level) {
    const auto atLevel = static_cast<Complexity>(level);
    for (std::string_view quality : complexityPalette(atLevel, row))
      if (usable(quality)) kept.push_back(quality);
    if (!kept.empty()) return kept;

    // Nothing of the class fits: any quality of the level that does will do.
    for (ChordClass anyClass : kChordClasses)
      for (std::string_view quality : complexityPalette(atLevel, anyClass))
        if (usable(quality) && std::ranges::find(kept, quality) == kept.end())
          kept.push_back(quality);
    if (!kept.empty()) return kept;
  }
  // Reached only when no level has a usable quality.
  return {fallbackQuality(complexity, chordClass)};
}

std::vector<std::string_view> drawableQualities(int degree, Complexity complexity, Mode mode,
                                                ChordClass chordClass) {
  std::vector<std::string_view> candidates =
      qualityCandidates(degree, complexity, mode, chordClass);
  // Qualities with fewer than two intervals are dropped; if none remain, a third of the class is
  // used.
  std::erase_if(candidates, [](std::string_view quality) { return intervalCount(quality) < 2; });
  if (candidates.empty()) candidates.push_back(fallbackThird(chordClass));
  return candidates;
}

Chord generateChord(Mode mode, Complexity complexity, std::optional<HarmonicFunction> previous,
                    std::optional<HarmonicFunction> beforePrevious, const RandomSource& random) {
  const HarmonicFunction function = nextFunction(previous, beforePrevious, random);
  const DegreeClass pair = pickUniform(functionTable(mode, function), random);
  const std::vector<std::string_view> candidates =
      drawableQualities(pair.degree, complexity, mode, pair.chordClass);
  const std::string_view quality =
      pickUniform(std::span<const std::string_view>(candidates), random);

  Chord chord;
  // The root is the drawn degree; makeChord canonicalises the quality and assigns an id.
  chord.root = pair.degree;
  chord.type = quality;
  return makeChord(std::move(chord));
}

Progression generateProgression(Mode mode, Complexity complexity, int count,
                                const RandomSource& random) {
  Progression progression;
  // A zero or negative count gives an empty progression.
  if (count <= 0) return progression;
  progression.reserve(static_cast<size_t>(count));
  std::optional<HarmonicFunction> previous;
  std::optional<HarmonicFunction> beforePrevious;
  for (int k = 0; k < count; ++k) {
    progression.push_back(generateChord(mode, complexity, previous, beforePrevious, random));
    beforePrevious = previous;
    // History records the function of the generated root's degree, not the drawn function,
    // defaulting to Tonic.
    previous = functionOfRoot(progression.back().root, mode);
  }
  return progression;
}

}  // namespace zandiro
