#pragma once

#include <optional>
#include <vector>

#include "ui/timeline/timeline_geometry.h"

namespace zandiro {

// What a click on a card selects: a single card (the store's click), or a list.
struct SelectionChange {
  std::optional<int> single;
  std::vector<int> list;
};

// Shift with a last single selection: the range; Command/Control: toggles the
// card; otherwise the card alone.
SelectionChange clickSelection(const std::vector<int>& selected,
                               std::optional<int> lastSingleSelected, int index, bool shift,
                               bool commandOrControl);

// The selection with `index` added, or removed when it was there.
std::vector<int> toggledSelection(const std::vector<int>& selected, int index);

// Cards whose outline overlaps the horizontal span between the two x values
// (row positions, as in RowLayout).
std::vector<int> cardsInSpan(const RowLayout& row, double x1, double x2);

// The selection a rectangle gives: the hit cards, or with Shift or
// Command/Control held at its start their symmetric difference with the
// selection it began from. None when it would be empty.
std::optional<std::vector<int>> rectangleSelection(const std::vector<int>& startSelection,
                                                   const std::vector<int>& hits, bool toggling);

// A still click on the strip collapses a multi-selection to this card.
inline constexpr double kStillClickDistanceSquared = 25;
std::optional<int> collapseOnStillClick(const std::vector<int>& selected,
                                        std::optional<int> lastSingleSelected,
                                        double distanceSquared);

// A drag of a selected card carries the selection when at least two, but not
// all, cards are selected.
bool carriesSelection(const std::vector<int>& selected, int index, int count);

// Selected indices, ascending.
std::vector<int> ascending(std::vector<int> indices);
bool isConsecutive(const std::vector<int>& indices);

// The unselected cards before `index`: where the gathered block begins.
int unselectedBefore(const std::vector<int>& selected, int index);

}  // namespace zandiro
