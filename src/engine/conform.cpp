#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <set>
#include <vector>

#include "engine/identify.h"
#include "engine/transforms.h"
#include "model/pitch.h"
#include "theory/key_scale.h"
#include "theory/quality.h"

namespace zandiro {

namespace {

constexpr int kFarthestSnap = 6;

bool inScale(int note, int keyRoot, Mode mode) {
  const auto scale = keyScale(mode);
  return std::ranges::find(scale, pitchClass(note - keyRoot)) != scale.end();
}

// A note in the scale stays; any other may go to the nearest scale note below
// or above, both when they are equally near (the lower first).
std::vector<int> snapOptions(int note, int keyRoot, Mode mode) {
  if (inScale(note, keyRoot, mode)) return {note};
  for (int distance = 1; distance <= kFarthestSnap; ++distance) {
    std::vector<int> options;
    if (inScale(note - distance, keyRoot, mode)) options.push_back(note - distance);
    if (inScale(note + distance, keyRoot, mode)) options.push_back(note + distance);
    if (!options.empty()) return options;
  }
  return {note};
}

// Every way to pick one option per note, the first note's options varying
// slowest; each combination sorted ascending.
std::vector<std::vector<int>> combinations(const std::vector<std::vector<int>>& options) {
  std::vector<std::vector<int>> result{{}};
  for (const std::vector<int>& choices : options) {
    std::vector<std::vector<int>> extended;
    for (const std::vector<int>& prefix : result) {
      for (int choice : choices) {
        extended.push_back(prefix);
        extended.back().push_back(choice);
      }
    }
    result = std::move(extended);
  }
  for (std::vector<int>& combination : result) std::sort(combination.begin(), combination.end());
  return result;
}

int distinctPitchClasses(const std::vector<int>& notes) {
  std::set<int> classes;
  for (int note : notes) classes.insert(pitchClass(note));
  return static_cast<int>(classes.size());
}

// Every combination has as many notes as the chord, so comparing sums compares
// means exactly, without rounding getting in the way of ties.
int sumOf(const std::vector<int>& notes) { return std::accumulate(notes.begin(), notes.end(), 0); }

Chord withCustomNotes(const Chord& chord, std::vector<int> notes) {
  Chord result = chord;
  result.customNotes = std::move(notes);
  // The snapped notes were taken after stretching; stretching them again
  // would widen the chord on every press.
  result.stretch.reset();
  return result;
}

struct Reading {
  bool counts = false;
  int priority = -1;
  int deviation = 0;

  bool betterThan(const Reading& other) const {
    if (counts != other.counts) return counts;
    if (priority != other.priority) return priority > other.priority;
    return deviation < other.deviation;
  }
};

}  // namespace

Chord conformToScale(const Chord& chord, int keyRoot, Mode mode, const UserVoicings& userVoicings) {
  if (isRest(chord)) return chord;
  const std::vector<int> notes = notesOf(chord, userVoicings);
  if (notes.empty()) return chord;
  const int target = sumOf(notes);

  std::vector<std::vector<int>> options;
  for (int note : notes) options.push_back(snapOptions(note, keyRoot, mode));
  const std::vector<std::vector<int>> candidates = combinations(options);

  if (chord.customNotes) {
    const auto nearest = std::ranges::min_element(
        candidates, {}, [&](const std::vector<int>& c) { return std::abs(sumOf(c) - target); });
    return withCustomNotes(chord, *nearest);
  }

  // A reading counts only when snapping kept every distinct pitch class apart.
  const int classes = distinctPitchClasses(notes);
  const Key key{keyRoot, mode};
  size_t bestIndex = 0;
  Reading best;
  std::optional<Chord> bestChord;
  for (size_t k = 0; k < candidates.size(); ++k) {
    const std::optional<Chord> identified =
        identifyChord(candidates[k], key, nullptr, userVoicings);
    Reading reading;
    reading.counts = identified && distinctPitchClasses(candidates[k]) >= classes;
    reading.priority = reading.counts ? qualityWeight(identified->type) : -1;
    reading.deviation = std::abs(sumOf(candidates[k]) - target);
    if (k == 0 || reading.betterThan(best)) {
      best = reading;
      bestIndex = k;
      bestChord = reading.counts ? identified : std::nullopt;
    }
  }

  if (!bestChord) return withCustomNotes(chord, candidates[bestIndex]);
  Chord conformed = *bestChord;
  conformed.id = chord.id;
  conformed.durationBeats = chord.durationBeats;
  conformed.voicing = chord.voicing;
  return carryVoicingFlags(conformed, chord);
}

}  // namespace zandiro
