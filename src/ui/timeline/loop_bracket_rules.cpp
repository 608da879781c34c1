/*
 * Maps beats to pixel positions along a row of cards with gaps between them, and turns a bracket
 * drag into a new loop range. Both conversions walk the card lengths from the left, adding
 * kBeatWidth per beat and kCardGap between cards. loopRangeAfterMove turns the beat held at the
 * press into a position, adds the pointer offset, snaps back to a beat and clamps the result for
 * its target.
 */
#include "ui/timeline/loop_bracket_rules.h"

#include <algorithm>
#include <numeric>

#include "ui/timeline/timeline_geometry.h"

namespace zandiro {

int totalBeats(const std::vector<int>& lengths) {
  return std::accumulate(lengths.begin(), lengths.end(), 0);
}

double beatToPosition(const std::vector<int>& lengths, double beat) {
  double x = 0;
  int start = 0;
  for (size_t i = 0; i < lengths.size(); ++i) {
    const int end = start + lengths[i];
    // With lengths {4, 4} and beat 4, the first card matches and the result is 4 * kBeatWidth, its
    // right edge; only a negative beat is raised to the card's start.
    if (beat <= end) return x + (std::max(beat, double(start)) - start) * kBeatWidth;
    x += lengths[i] * kBeatWidth + kCardGap;
    start = end;
  }
  // The loop added a gap after the last card, so it is taken off again to land on that card's
  // right edge.
  return lengths.empty() ? 0 : x - kCardGap;
}

int positionToBeat(const std::vector<int>& lengths, double x) {
  double left = 0;
  int start = 0;
  for (int length : lengths) {
    const double right = left + length * kBeatWidth;
    if (right >= x) return start + roundHalfUp((x - left) / kBeatWidth);
    left = right + kCardGap;
    start += length;
  }
  return start;
}

LoopGesture beginLoopGesture(LoopTarget target, int loopStart, int loopEnd) {
  return {target, target == LoopTarget::End ? loopEnd : loopStart, loopEnd};
}

LoopRange loopRangeAfterMove(const LoopGesture& gesture, const std::vector<int>& lengths,
                             int loopStart, int loopEnd, double dx) {
  const int total = totalBeats(lengths);
  const int r = positionToBeat(lengths, beatToPosition(lengths, gesture.startBeat) + dx);
  switch (gesture.target) {
    case LoopTarget::Start:
      // The start stays at 0 or later and at least one beat before the end.
      return {std::min(std::max(r, 0), loopEnd - 1), loopEnd};
    case LoopTarget::End:
      return {loopStart, std::min(std::max(r, loopStart + 1), total)};
    case LoopTarget::Whole: {
      const int length = gesture.loopEndAtPress - gesture.startBeat;
      // The handle keeps the loop length it had at the press and clamps the start so the end stays
      // within the total.
      const int n = std::min(std::max(r, 0), total - length);
      return {n, n + length};
    }
  }
  // Reached only for a target outside the three listed.
  return {loopStart, loopEnd};
}

bool loopBracketsHollow(bool bracketsEnabled, int loopStart, int loopEnd, int total) {
  return !bracketsEnabled || (loopStart == 0 && loopEnd == total);
}

}  // namespace zandiro
