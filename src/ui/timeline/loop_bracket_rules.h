#pragma once

#include <vector>

namespace zandiro {

// Beats and positions along the row, positions measured from the first card's
// left edge. A beat on a boundary belongs to the earlier card, so the bracket
// sits at that card's right edge rather than across the gap; a beat past the
// end sits at the last card's right edge.
double beatToPosition(const std::vector<int>& lengths, double beat);
// The beat nearest to `x` on the first card whose right edge is at or beyond
// it; past the last card, the total length.
int positionToBeat(const std::vector<int>& lengths, double x);

int totalBeats(const std::vector<int>& lengths);

enum class LoopTarget { Start, End, Whole };

// A press on a bracket or the loop handle, with the loop as it was then.
struct LoopGesture {
  LoopTarget target = LoopTarget::Start;
  int startBeat = 0;  // loopStart for the start bracket and the handle, loopEnd for the end
  int loopEndAtPress = 0;
};

struct LoopRange {
  int start = 0;
  int end = 0;
  bool operator==(const LoopRange&) const = default;
};

LoopGesture beginLoopGesture(LoopTarget target, int loopStart, int loopEnd);

// The range after the pointer moved `dx` px from where it was pressed.
LoopRange loopRangeAfterMove(const LoopGesture& gesture, const std::vector<int>& lengths,
                             int loopStart, int loopEnd, double dx);

// Moves of at most this many pixels leave the gesture a click.
inline constexpr double kLoopClickSlop = 4;

// Outlined brackets: the custom loop is off, or covers the whole progression.
bool loopBracketsHollow(bool bracketsEnabled, int loopStart, int loopEnd, int total);

}  // namespace zandiro
