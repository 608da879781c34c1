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

}  // namespace zandiro
