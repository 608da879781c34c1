#include <algorithm>
#include <vector>

#include "engine/generator.h"
#include "engine/transforms.h"
#include "model/pitch.h"
#include "theory/key_scale.h"

namespace zandiro {

namespace {

// Dirt lands in the middle of the keyboard, where an extra note colours the
// chord instead of muddying the bass or whistling above it.
constexpr int kLowestDirt = 40;
constexpr int kHighestDirt = 88;
constexpr int kReach = 4;
// Below this note a close neighbour only muddies the chord.
constexpr int kMuddyBelow = 48;
constexpr int kMuddyDistance = 3;
constexpr size_t kMaxNotes = 8;

bool inKey(int note, int keyRoot, Mode mode) {
  const auto steps = diatonicSteps(mode);
  return std::ranges::any_of(steps, [&](const ScaleStep& step) {
    return pitchClass(keyRoot + step.degree) == pitchClass(note);
  });
}

std::vector<int> dirtCandidates(const std::vector<int>& notes, int keyRoot, Mode mode) {
  std::vector<int> candidates;
  const int from = std::max(kLowestDirt, notes.front() - kReach);
  const int to = std::min(kHighestDirt, notes.back() + kReach);
  for (int x = from; x <= to; ++x) {
    if (!inKey(x, keyRoot, mode) || std::ranges::find(notes, x) != notes.end()) continue;
    const bool muddy = x < kMuddyBelow && std::ranges::any_of(notes, [x](int note) {
                         return std::abs(x - note) < kMuddyDistance;
                       });
    if (!muddy) candidates.push_back(x);
  }
  return candidates;
}

}  // namespace

Chord addDirt(const Chord& chord, int keyRoot, Mode mode, const UserVoicings& userVoicings,
              const RandomSource& random) {
  const std::vector<int> notes = notesOf(chord, userVoicings);
  if (notes.empty() || notes.size() >= kMaxNotes) return chord;
  const std::vector<int> candidates = dirtCandidates(notes, keyRoot, mode);
  if (candidates.empty()) return chord;

  const int note = pickUniform<int>(candidates, random);
  Chord dirty = chord;
  if (!dirty.addedIntervals) dirty.addedIntervals.emplace();
  // Stored relative to the base note, so the dirt moves with the chord.
  dirty.addedIntervals->push_back(note - (chord.octave * 12 + chord.root));
  return dirty;
}

Chord cleanDirt(const Chord& chord) {
  if (isRest(chord) || !chord.addedIntervals || chord.addedIntervals->empty()) return chord;
  // Last in, first out: the newest dirt goes first.
  Chord clean = chord;
  clean.addedIntervals->pop_back();
  if (clean.addedIntervals->empty()) clean.addedIntervals.reset();
  return clean;
}

}  // namespace zandiro
