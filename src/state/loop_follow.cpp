/*
 * Keeps a loop range on the chords it covers when the progression changes. Each boundary beat is
 * turned into an anchor, the id of the chord it falls in plus the beats past that chord's start,
 * measured in the old progression. The anchor is then found by id in the new progression and
 * turned back into a beat. remapLoopRange adds the whole-loop case, clamping to the new total, and
 * the one-beat minimum.
 */
#include "state/loop_follow.h"

#include <algorithm>
#include <optional>
#include <string>

namespace zandiro {

namespace {

// A loop boundary as a place on a chord: `offset` beats after its start.
struct Anchor {
  std::string chordId;
  int offset = 0;
};

std::optional<Anchor> anchorOf(const Progression& p, int beat) {
  if (p.empty()) return std::nullopt;
  int start = 0;
  for (const Chord& chord : p) {
    const int end = start + durationOf(chord);
    // The test includes `end`, so a beat on a seam belongs to the earlier chord: with two 4-beat
    // chords, beat 4 gives the first chord at offset 4, not the second at 0.
    if (beat >= start && beat <= end) return Anchor{chord.id, beat - start};
    start = end;
  }
  // A beat past the total clings to the end of the last chord; a negative beat finds no anchor.
  if (beat > start) return Anchor{p.back().id, durationOf(p.back())};
  return std::nullopt;
}

int placeAnchor(const Progression& p, const std::optional<Anchor>& anchor, int oldBeat) {
  if (!anchor) return oldBeat;
  int start = 0;
  for (const Chord& chord : p) {
    const int duration = durationOf(chord);
    // The offset is cut to the chord's new length: a chord shortened from 4 beats to 2 with an
    // offset of 3 gives its start plus 2.
    if (chord.id == anchor->chordId) return start + std::clamp(anchor->offset, 0, duration);
    start += duration;
  }
  // A chord that is gone keeps the old beat number, which the caller then clamps.
  return oldBeat;
}

}  // namespace

int totalBeats(const Progression& p) {
  int total = 0;
  for (const Chord& chord : p) total += durationOf(chord);
  return total;
}

int startBeatOf(const Progression& p, size_t index) {
  int start = 0;
  for (size_t k = 0; k < index && k < p.size(); ++k) start += durationOf(p[k]);
  return start;
}

LoopRange remapLoopRange(const Progression& before, const Progression& after, LoopRange range) {
  const int oldTotal = totalBeats(before);
  const int newTotal = totalBeats(after);
  if (range.start == 0 && range.end == oldTotal) return {0, newTotal};

  int start = placeAnchor(after, anchorOf(before, range.start), range.start);
  int end = placeAnchor(after, anchorOf(before, range.end), range.end);
  // An end on the old total follows the new total even when the last chord changed.
  if (range.end == oldTotal) end = newTotal;

  start = std::clamp(start, 0, newTotal);
  end = std::clamp(end, start, newTotal);
  // Playback needs at least one beat to loop over.
  if (start == end && newTotal > 0) {
    // Two examples: start and end both 8 in an 8-beat progression give 7 to 8; both 0 give 0 to 1.
    if (start > 0)
      --start;
    else
      end = std::min(newTotal, end + 1);
  }
  return {start, end};
}

}  // namespace zandiro
