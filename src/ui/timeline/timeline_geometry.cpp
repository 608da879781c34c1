/*
 * Turns chord lengths into pixel positions along the card row and computes the sideways shifts
 * shown during a reorder drag. layoutRow places the cards, closestCentre uses those positions to
 * pick a drop slot, and slideOffsets says how the other cards move meanwhile.
 */
#include "ui/timeline/timeline_geometry.h"

#include <cmath>
#include <limits>

namespace zandiro {

std::vector<int> shownLengths(const Progression& progression) {
  std::vector<int> lengths;
  lengths.reserve(progression.size());
  for (const Chord& chord : progression) lengths.push_back(durationOf(chord));
  return lengths;
}

// Example: widths {40, 80} give lefts {0, 52}, addChordLeft 144 and width 208, so the Add Chord
// button also sits one gap after the last card.
RowLayout layoutRow(const std::vector<int>& widths) {
  RowLayout row;
  row.widths = widths;
  row.lefts.reserve(widths.size());
  int x = 0;
  for (int width : widths) {
    row.lefts.push_back(x);
    x += width + kCardGap;
  }
  row.addChordLeft = x;
  row.width = x + kAddChordWidth;
  return row;
}

RowLayout layoutRowOfLengths(const std::vector<int>& lengths) {
  std::vector<int> widths;
  widths.reserve(lengths.size());
  for (int beats : lengths) widths.push_back(cardWidthFor(beats));
  return layoutRow(widths);
}

// On a tie the earlier card is kept, because only a strictly smaller distance replaces the best.
int closestCentre(const RowLayout& row, double centreX) {
  int best = -1;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < row.lefts.size(); ++i) {
    const double distance = std::abs(row.lefts[i] + row.widths[i] / 2.0 - centreX);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
    }
  }
  return best;
}

// Example: count 5, from 1, over 3, draggedWidth 80 gives {0, 0, -92, -92, 0}.
std::vector<int> slideOffsets(size_t count, int from, int over, int draggedWidth) {
  std::vector<int> offsets(count, 0);
  const int shift = draggedWidth + kCardGap;
  for (int i = 0; i < static_cast<int>(count); ++i) {
    if (from < over && i > from && i <= over) offsets[static_cast<size_t>(i)] = -shift;
    if (over < from && i >= over && i < from) offsets[static_cast<size_t>(i)] = shift;
  }
  return offsets;
}

}  // namespace zandiro
