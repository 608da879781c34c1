#include <algorithm>
#include <set>
#include <vector>

#include "engine/transform_math.h"
#include "engine/transforms.h"
#include "model/pitch.h"
#include "theory/quality_table.h"

namespace zandiro {

namespace {

constexpr double kStretchStep = 0.25;

int distinctPitchClasses(const std::vector<int>& notes) {
  std::set<int> classes;
  for (int note : notes) classes.insert(pitchClass(note));
  return static_cast<int>(classes.size());
}

// Each step up lifts the lowest note an octave; each step down drops the highest.
std::vector<int> rotateNotes(std::vector<int> notes, int steps) {
  std::sort(notes.begin(), notes.end());
  for (int turn = 0; turn < std::abs(steps); ++turn) {
    if (steps > 0) {
      const int lowest = notes.front();
      notes.erase(notes.begin());
      notes.push_back(lowest + 12);
    } else {
      const int highest = notes.back();
      notes.pop_back();
      notes.insert(notes.begin(), highest - 12);
    }
  }
  for (int& note : notes) note = std::clamp(note, 0, 127);
  return notes;
}

}  // namespace

Chord invert(const Chord& chord, int steps, const UserVoicings& userVoicings) {
  if (distinctPitchClasses(notesOf(chord, userVoicings)) < 2) return chord;
  Chord inverted = chord;
  if (chord.customNotes && !chord.customNotes->empty())
    inverted.customNotes = rotateNotes(*chord.customNotes, steps);

  // Past the last inversion the chord starts over in root position an octave up,
  // and below root position it wraps to the last inversion an octave down.
  const int count = intervalCount(chord.type);
  if (count > 0) {
    const int position = chord.inversion + steps;
    inverted.inversion = floorMod(position, count);
    inverted.octave = clampOctave(chord.octave + floorDiv(position, count));
  }
  return inverted;
}

Chord rootPosition(const Chord& chord, std::string_view globalVoicing) {
  // Also applies to a Rest, so that it follows the global voicing once it sounds again.
  Chord plain = chord;
  plain.inversion = 0;
  plain.voicing = std::string(globalVoicing);
  plain.customNotes.reset();
  plain.isCustomVoicing = false;
  plain.addedIntervals.reset();
  plain.stretch.reset();
  return plain;
}

Chord stepStretch(const Chord& chord, StretchDirection direction,
                  const UserVoicings& userVoicings) {
  if (isRest(chord)) return chord;
  const double current = chord.stretch.value_or(1);
  const StretchLimits limits = stretchLimits(chord, userVoicings);
  const double next = direction == StretchDirection::Up
                          ? std::min(limits.max, current + kStretchStep)
                          : std::max(limits.min, current - kStretchStep);
  Chord stretched = chord;
  if (next == 1)
    stretched.stretch.reset();
  else
    stretched.stretch = next;
  return stretched;
}

}  // namespace zandiro
