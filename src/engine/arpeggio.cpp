#include "engine/arpeggio.h"

#include <algorithm>

namespace zandiro {

namespace {

// An unknown rate steps in eighths.
constexpr double kFallbackStepBeats = 0.5;

}  // namespace

double stepLengthBeats(ArpRate rate, bool triplet, bool dotted) {
  const auto index = static_cast<size_t>(rate);
  const double step = index < kArpRateBeats.size() ? kArpRateBeats[index] : kFallbackStepBeats;
  if (triplet) return step * 2 / 3;
  if (dotted) return step * 1.5;
  return step;
}

std::vector<int> arpOrder(std::span<const int> notes, ArpMode mode) {
  std::vector<int> order(notes.begin(), notes.end());
  std::sort(order.begin(), order.end());
  if (order.size() < 2) return order;
  if (mode == ArpMode::Down) {
    std::reverse(order.begin(), order.end());
  } else if (mode == ArpMode::UpDown) {
    // Back down over the inner notes only, so the ends are not struck twice in a row.
    const std::vector<int> inner(order.rbegin() + 1, order.rend() - 1);
    order.insert(order.end(), inner.begin(), inner.end());
  }
  return order;
}

size_t arpNotePosition(std::span<const int> notes, ArpMode mode, long stepIndex) {
  const size_t count = notes.size();
  // UpDown runs up and back down over the inner notes: 2n - 2 steps a cycle.
  const size_t cycle = mode == ArpMode::UpDown && count > 2 ? 2 * count - 2 : count;
  const size_t at = static_cast<size_t>(stepIndex) % cycle;
  size_t rank = at;  // counted from the lowest note
  if (mode == ArpMode::Down) {
    rank = count - 1 - at;
  } else if (at >= count) {
    rank = cycle - at;
  }
  // The note of that rank; equal notes rank in the order they are given.
  for (size_t i = 0; i < count; ++i) {
    size_t below = 0;
    for (size_t j = 0; j < count; ++j)
      if (notes[j] < notes[i] || (notes[j] == notes[i] && j < i)) ++below;
    if (below == rank) return i;
  }
  return 0;
}

}  // namespace zandiro
