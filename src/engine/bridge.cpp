/*
 * Implements two neighbour-aware transforms, bridgeChord and smoothChord. Both first choose a
 * harmony (a root and a quality), then a placement: the inversion and octave near a neighbour's
 * octave whose notes' mean pitch lies closest to a target set by the neighbours' mean pitches.
 * bridgeChord picks the harmony by a fixed rule on the interval between the neighbours' roots.
 * smoothChord searches the in-key candidates for tones that move least to reach the neighbours'
 * pitch classes. Voicing, stretch and other fields carry over, while custom notes are dropped.
 */
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/generator.h"
#include "engine/transform_math.h"
#include "engine/transforms.h"
#include "model/pitch.h"
#include "theory/key_scale.h"
#include "theory/quality_table.h"

namespace zandiro {

namespace {

struct Placement {
  int inversion = 0;
  int octave = 4;
};

// The inversion and octave (one either side of the base octave) whose notes,
// in the chord's own voicing and stretch, sit nearest in mean pitch to the
// target. The first strictly nearest wins.
Placement nearestPlacement(const Chord& chord, int root, std::string_view quality, double target,
                           int baseOctave, const UserVoicings& userVoicings) {
  // Inversion 0 at the base octave is the result if every candidate yields no notes.
  Placement best{0, clampOctave(baseOctave)};
  double bestDistance = std::numeric_limits<double>::infinity();
  // One inversion per interval of the quality, each tried at three octaves, so a triad tries nine
  // placements.
  for (int inversion = 0; inversion < intervalCount(quality); ++inversion) {
    for (int octave : {baseOctave - 1, baseOctave, baseOctave + 1}) {
      Chord candidate;
      candidate.root = root;
      candidate.type = std::string(quality);
      candidate.inversion = inversion;
      // At the edge of the range, clampOctave can turn two candidates into the same octave; the
      // strict comparison below keeps the first.
      candidate.octave = clampOctave(octave);
      candidate.voicing = chord.voicing;
      candidate.stretch = chord.stretch;
      const std::vector<int> notes = notesOf(candidate, userVoicings);
      if (notes.empty()) continue;
      const double distance = std::abs(meanPitch(notes) - target);
      if (distance < bestDistance) {
        bestDistance = distance;
        best = {inversion, candidate.octave};
      }
    }
  }
  return best;
}

Chord placed(const Chord& chord, int root, std::string_view quality, Placement placement) {
  Chord result = chord;
  result.root = root;
  result.type = std::string(quality);
  result.inversion = placement.inversion;
  result.octave = placement.octave;
  // Custom notes belong to the replaced harmony, so they are cleared along with the new root and
  // quality.
  result.customNotes.reset();
  return result;
}

struct Harmony {
  int root = 0;
  std::string quality;
};

// The passing chord between two neighbours, by the interval between their roots.
Harmony bridgeHarmony(const Chord& previous, const Chord& next) {
  if (isRest(previous)) return {pitchClass(next.root + 7), "dom7"};
  if (isRest(next)) return {pitchClass(previous.root + 7), "dom7"};
  // Example: previous D (2) to next E (4) gives 2, so D#dim7 passes between them. Previous G (7)
  // to next C (0) gives 5, the default, so the result is C's dominant: (0 + 7) = G dom7.
  switch (pitchClass(next.root - previous.root)) {
    case 2:
      return {pitchClass(previous.root + 1), "dim7"};  // chromatic passing diminished
    case 10:
      return {pitchClass(previous.root - 1), "dim7"};
    case 1:
      // A semitone step up uses a dominant seventh on the previous root.
      return {previous.root, "dom7"};
    case 0:
      return {pitchClass(previous.root + 7), "Major"};  // same root: go to its fifth
    default:
      return {pitchClass(next.root + 7), "dom7"};  // dominant of the next chord
  }
}

std::set<int> pitchClassesOf(const Chord* chord, const UserVoicings& userVoicings) {
  std::set<int> classes;
  if (chord == nullptr) return classes;
  for (int note : notesOf(*chord, userVoicings)) classes.insert(pitchClass(note));
  return classes;
}

int pitchClassDistance(int x, int y) {
  const int apart = std::abs(x - y);
  // Distance round the circle of twelve: pitch classes 11 and 1 are 2 apart, not 10.
  return std::min(apart, 12 - apart);
}

// How far the chord's tones must move to land on the neighbour's tones.
int costAgainst(const std::vector<int>& classes, const std::set<int>& target) {
  // A missing or silent neighbour adds no cost.
  if (target.empty()) return 0;
  int cost = 0;
  for (int pc : classes) {
    // 12 is above any circular distance, which is at most 6, so the first target tone always
    // replaces it.
    int nearest = 12;
    for (int other : target) nearest = std::min(nearest, pitchClassDistance(pc, other));
    cost += nearest;
  }
  return cost;
}

int harmonyCost(int root, std::string_view quality, const std::set<int>& previous,
                const std::set<int>& next) {
  std::vector<int> classes;
  for (int interval : intervalsOf(quality)) classes.push_back(pitchClass(root + interval));
  return costAgainst(classes, previous) + costAgainst(classes, next);
}

}  // namespace

Chord bridgeChord(const Chord& chord, const Chord* previous, const Chord* next,
                  const UserVoicings& userVoicings) {
  if (isRest(chord) || previous == nullptr || next == nullptr) return chord;
  // If only one neighbour is a rest, the bridge leads from or to the other as bridgeHarmony sets
  // out. With both rests there is nothing to bridge.
  if (isRest(*previous) && isRest(*next)) return chord;

  const Harmony harmony = bridgeHarmony(*previous, *next);
  const double up = meanPitch(notesOf(*previous, userVoicings));
  const double down = meanPitch(notesOf(*next, userVoicings));
  // The midpoint of the two means: 60 and 67 give 63.5.
  double target = (up + down) / 2;
  // A resting neighbour's mean is discarded, so only the sounding one sets the target.
  if (isRest(*previous)) target = down;
  if (isRest(*next)) target = up;
  const int baseOctave = isRest(*previous) ? next->octave : previous->octave;

  return placed(
      chord, harmony.root, harmony.quality,
      nearestPlacement(chord, harmony.root, harmony.quality, target, baseOctave, userVoicings));
}

Chord smoothChord(const Chord& chord, const Chord* previous, const Chord* next, int keyRoot,
                  Mode mode, Complexity complexity, const UserVoicings& userVoicings) {
  if (isRest(chord)) return chord;
  const std::set<int> before = pitchClassesOf(previous, userVoicings);
  const std::set<int> after = pitchClassesOf(next, userVoicings);
  // Without any neighbour tones every cost would be 0 and no candidate could win, so the chord is
  // kept.
  if (before.empty() && after.empty()) return chord;

  // The chord stays unless an in-key chord is strictly closer to both neighbours.
  Harmony best{chord.root, chord.type};
  // The current chord's own cost is the bar a candidate must strictly beat.
  int bestCost = harmonyCost(chord.root, chord.type, before, after);
  for (const ScaleStep& step : diatonicSteps(mode)) {
    const int root = pitchClass(keyRoot + step.degree);
    for (std::string_view quality :
         qualityCandidates(step.degree, complexity, mode, step.chordClass)) {
      const int cost = harmonyCost(root, quality, before, after);
      if (cost < bestCost) {  // ties keep the earlier chord
        best = {root, std::string(quality)};
        bestCost = cost;
      }
    }
  }

  const auto meanOf = [&userVoicings](const Chord& c) {
    return meanPitch(notesOf(c, userVoicings));
  };
  double target = 0;
  // A neighbour counts only when it has notes; a null or silent one leaves the target to the
  // other.
  if (!before.empty() && !after.empty())
    target = (meanOf(*previous) + meanOf(*next)) / 2;
  else if (!before.empty())
    target = meanOf(*previous);
  else
    target = meanOf(*next);
  // The octave follows the previous neighbour when it sounds, else the next chord if present, else
  // the chord's own.
  int baseOctave = chord.octave;
  if (!before.empty())
    baseOctave = previous->octave;
  else if (next != nullptr)
    baseOctave = next->octave;

  return placed(chord, best.root, best.quality,
                nearestPlacement(chord, best.root, best.quality, target, baseOctave, userVoicings));
}

}  // namespace zandiro
