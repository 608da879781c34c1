#pragma once

#include <cstddef>

#include "engine/chord_notes.h"

namespace zandiro {

// Chords sit end to end on the timeline: a chord occupies the beats from the
// sum of the durations before it to that sum plus its own duration.
int totalBeats(const Progression& p);
int startBeatOf(const Progression& p, size_t index);

struct LoopRange {
  int start = 0;
  int end = 0;
  friend bool operator==(const LoopRange&, const LoopRange&) = default;
};

// The loop range after `before` was replaced by `after`, kept on the chords it
// was drawn over: each boundary follows the chord (by id) it lies in, a
// boundary on a seam follows the end of the earlier chord, and a loop over
// the whole progression stays over the whole progression. The result lies
// within the new total and is never empty while there are beats.
LoopRange remapLoopRange(const Progression& before, const Progression& after, LoopRange range);

}  // namespace zandiro
