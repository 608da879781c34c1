#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

#include "engine/chord_notes.h"
#include "model/pitch.h"

namespace zandiro {

// Fixed sizes of the chord row, in pixels.
inline constexpr int kBeatWidth = 40;
inline constexpr int kMinCardBeats = 1;
inline constexpr int kMaxCardBeats = 16;
inline constexpr int kCardHeight = 160;
inline constexpr int kCardGap = 12;
inline constexpr int kAddChordWidth = 64;
// The scrolling area holds the brackets above the cards and the selection
// strip below them.
inline constexpr int kSpaceAboveCards = 60;
inline constexpr int kSpaceBelowCards = 40;
inline constexpr int kScrollAreaHeight = kSpaceAboveCards + kCardHeight + kSpaceBelowCards;
// The region the frame gives the timeline; the scrolling area reaches past it.
inline constexpr int kTimelineRegionHeight = 20 + kCardHeight + 20;
inline constexpr int kScrollAreaAboveRegion = 40;
inline constexpr int kScrollAreaBelowRegion = 20;

constexpr int cardWidthFor(int beats) { return beats * kBeatWidth; }

// The lengths the cards show, 1..16 beats each.
std::vector<int> shownLengths(const Progression& progression);

// Where the cards of a row stand, measured from the first card's left edge.
struct RowLayout {
  std::vector<int> lefts;
  std::vector<int> widths;
  int addChordLeft = 0;  // the Add Chord button after the last card
  int width = 0;         // up to the Add Chord button's right edge

  int right(size_t index) const { return lefts[index] + widths[index]; }
  int centre(size_t index) const { return lefts[index] + widths[index] / 2; }
};
RowLayout layoutRow(const std::vector<int>& widths);
RowLayout layoutRowOfLengths(const std::vector<int>& lengths);

// The card whose centre is closest to `centreX` (all centres share one line);
// -1 for an empty row.
int closestCentre(const RowLayout& row, double centreX);

// While a card moves from `from` towards `over`, how far each card of the row
// slides sideways to make room (the dragged card itself: 0).
std::vector<int> slideOffsets(size_t count, int from, int over, int draggedWidth);

// The list after moving the element at `from` to `to`.
template <class T>
std::vector<T> movedElement(std::vector<T> list, int from, int to) {
  if (from < 0 || to < 0 || from >= static_cast<int>(list.size()) ||
      to >= static_cast<int>(list.size()) || from == to)
    return list;
  T moving = std::move(list[static_cast<size_t>(from)]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(moving));
  return list;
}

}  // namespace zandiro
