/*
 * Computes card resizing as pure functions: a width preview while an edge is held, and the single
 * store action written on release. A right-edge offset is shared among the selected cards up to
 * the held one, each growing by the same amount. A left edge moves the seam with the card before,
 * trading width between them. beginResize snapshots lengths at the press, so finishResize depends
 * only on that snapshot and the final offset.
 */
#include "ui/timeline/resize_rules.h"

#include <algorithm>
#include <limits>

#include "ui/timeline/timeline_geometry.h"

namespace zandiro {

namespace {

bool contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

int lengthAt(const std::vector<int>& lengths, int index) {
  // An index out of range reads as kMinCardBeats, so the card before the first still has a length.
  return index >= 0 && index < static_cast<int>(lengths.size())
             ? lengths[static_cast<size_t>(index)]
             : kMinCardBeats;
}

}  // namespace

int resizeShare(const std::vector<int>& selected, int index) {
  if (!contains(selected, index)) return 1;
  // With {1, 3, 5} selected and index 3 the share is 2. Those two cards each grow by half the
  // offset, so the held edge moves with the pointer.
  return static_cast<int>(std::count_if(selected.begin(), selected.end(),
                                        [index](int other) { return other <= index; }));
}

int beatsForWidth(double width) { return roundHalfUp(width / kBeatWidth); }

double clampSeamOffset(int lengthBefore, int length, double offset) {
  // The seam can move left until the card before reaches its minimum or this card reaches its
  // maximum. It can move right until the reverse happens.
  const double low =
      -std::min((lengthBefore - kMinCardBeats) * kBeatWidth, (kMaxCardBeats - length) * kBeatWidth);
  const double high =
      std::min((kMaxCardBeats - lengthBefore) * kBeatWidth, (length - kMinCardBeats) * kBeatWidth);
  // Taking max(low, high) keeps the clamp valid when the lengths already lie outside the limits.
  return std::clamp(offset, low, std::max(low, high));
}

ResizePreview previewResize(const std::vector<int>& lengths, const std::vector<int>& selected,
                            std::optional<int> index, ResizeSide side, double deltaPx) {
  ResizePreview preview;
  const int count = static_cast<int>(lengths.size());
  if (!index || *index < 0 || *index >= count) return preview;
  const int c = *index;
  if (side == ResizeSide::Left) {
    if (c == 0) return preview;
    const int before = lengthAt(lengths, c - 1);
    const double offset = clampSeamOffset(before, lengthAt(lengths, c), deltaPx);
    // A positive offset moves the seam right, narrowing this card and widening the one before by
    // the same pixels.
    preview.widths[c] = roundHalfUp(cardWidthFor(lengthAt(lengths, c)) - offset);
    preview.widths[c - 1] = roundHalfUp(cardWidthFor(before) + offset);
    return preview;
  }
  const double share = deltaPx / resizeShare(selected, c);
  std::vector<int> affected{c};
  // A held card that is not selected resizes alone.
  if (contains(selected, c))
    for (int other : selected)
      if (other != c && other >= 0 && other < count) affected.push_back(other);
  for (int card : affected) {
    const double width = cardWidthFor(lengthAt(lengths, card)) + share;
    // Each width stays between the widths of the shortest and longest cards.
    preview.widths[card] = roundHalfUp(std::clamp(width, double(cardWidthFor(kMinCardBeats)),
                                                  double(cardWidthFor(kMaxCardBeats))));
  }
  return preview;
}

ResizeGesture beginResize(const WorkbenchState& state, int index, ResizeSide side) {
  const std::vector<int> lengths = shownLengths(state.progression);
  ResizeGesture gesture;
  gesture.index = index;
  gesture.side = side;
  gesture.startLength = lengthAt(lengths, index);
  gesture.lengthBefore = lengthAt(lengths, index - 1);
  if (contains(state.selected, index)) {
    gesture.selected = state.selected;
    for (int card : state.selected)
      if (card >= 0 && card < static_cast<int>(lengths.size()))
        gesture.startLengths[card] = lengths[static_cast<size_t>(card)];
  }
  return gesture;
}

ResizeCommit finishResize(const ResizeGesture& gesture, double deltaPx) {
  ResizeCommit commit;
  commit.index = gesture.index;
  if (gesture.side == ResizeSide::Left) {
    if (gesture.index == 0) return commit;
    const double offset = clampSeamOffset(gesture.lengthBefore, gesture.startLength, deltaPx);
    commit.kind = ResizeCommit::Kind::DurationLeft;
    // The offset is snapped to whole beats; moving the seam right shortens the card.
    commit.beats = gesture.startLength - roundHalfUp(offset / kBeatWidth);
    return commit;
  }
  const int share = resizeShare(gesture.selected, gesture.index);
  // For example, an offset of 3 * share * kBeatWidth gives 3 steps for every affected card.
  int steps = roundHalfUp(deltaPx / (share * kBeatWidth));
  // Several cards share one step count, bounded so that none leaves the limits. For example, start
  // lengths 2 and 15 with limits 1..16 give low -1 and high 1.
  if (gesture.startLengths.size() > 1) {
    int low = std::numeric_limits<int>::min();
    int high = std::numeric_limits<int>::max();
    for (const auto& [card, length] : gesture.startLengths) {
      low = std::max(low, kMinCardBeats - static_cast<int>(length));
      high = std::min(high, kMaxCardBeats - static_cast<int>(length));
    }
    commit.kind = ResizeCommit::Kind::DurationsRelative;
    commit.startLengths = gesture.startLengths;
    commit.steps = std::clamp(steps, low, std::max(low, high));
    return commit;
  }
  // A single card's steps are clamped to keep its own length within the limits.
  steps =
      std::clamp(steps, kMinCardBeats - gesture.startLength, kMaxCardBeats - gesture.startLength);
  commit.kind = ResizeCommit::Kind::Duration;
  commit.beats = gesture.startLength + steps;
  return commit;
}

}  // namespace zandiro
