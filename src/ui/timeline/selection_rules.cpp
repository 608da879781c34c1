/*
 * Selection arithmetic for the timeline on plain lists of card indices, with no store or component
 * access. The click, toggle, rectangle and still-click rules each turn the current selection and
 * the facts of a gesture into a new selection, or into none when nothing should change.
 * cardsInSpan maps a horizontal span onto card indices through a RowLayout. The ordering helpers
 * serve gathering a carried selection into one block.
 */
#include "ui/timeline/selection_rules.h"

#include <algorithm>

namespace zandiro {

namespace {

bool contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

SelectionChange clickSelection(const std::vector<int>& selected,
                               std::optional<int> lastSingleSelected, int index, bool shift,
                               bool commandOrControl) {
  if (shift && lastSingleSelected) {
    SelectionChange change;
    const int from = std::min(*lastSingleSelected, index);
    const int to = std::max(*lastSingleSelected, index);
    // Built ascending whatever the click order: a last single selection of 5 and a click on 2 give
    // [2, 3, 4, 5]. `single` stays empty, so the caller selects the list.
    for (int i = from; i <= to; ++i) change.list.push_back(i);
    return change;
  }
  if (commandOrControl) return {std::nullopt, toggledSelection(selected, index)};
  // A plain click yields only `single`, leaving the list empty.
  return {index, {}};
}

std::vector<int> toggledSelection(const std::vector<int>& selected, int index) {
  std::vector<int> next = selected;
  if (contains(next, index))
    std::erase(next, index);
  else
    next.push_back(index);
  return next;
}

std::vector<int> cardsInSpan(const RowLayout& row, double x1, double x2) {
  const double left = std::min(x1, x2);
  const double right = std::max(x1, x2);
  std::vector<int> hits;
  for (size_t i = 0; i < row.lefts.size(); ++i)
    if (left < row.right(i) && right > row.lefts[i]) hits.push_back(static_cast<int>(i));
  return hits;
}

std::optional<std::vector<int>> rectangleSelection(const std::vector<int>& startSelection,
                                                   const std::vector<int>& hits, bool toggling) {
  std::vector<int> next;
  if (toggling) {
    // Symmetric difference: first the starting cards the rectangle does not cover, in their
    // starting order, then the covered cards that were not selected.
    for (int index : startSelection)
      if (!contains(hits, index)) next.push_back(index);
    for (int index : hits)
      if (!contains(startSelection, index)) next.push_back(index);
  } else {
    next = hits;
  }
  // An empty result gives none, so the caller keeps the selection as it is rather than clearing
  // it.
  if (next.empty()) return std::nullopt;
  return next;
}

std::optional<int> collapseOnStillClick(const std::vector<int>& selected,
                                        std::optional<int> lastSingleSelected,
                                        double distanceSquared) {
  // Only a press and release less than 5 px apart (25 squared) with two or more cards selected
  // collapses; without a last single selection it falls back to card 0.
  if (distanceSquared >= kStillClickDistanceSquared || selected.size() <= 1) return std::nullopt;
  return lastSingleSelected.value_or(0);
}

bool carriesSelection(const std::vector<int>& selected, int index, int count) {
  // With 5 cards, 3 selected including `index` carries; all 5 selected, or `index` alone, does
  // not.
  return contains(selected, index) && selected.size() >= 2 &&
         static_cast<int>(selected.size()) < count;
}

std::vector<int> ascending(std::vector<int> indices) {
  std::sort(indices.begin(), indices.end());
  // std::unique only drops adjacent repeats, which is why it follows the sort.
  indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
  return indices;
}

bool isConsecutive(const std::vector<int>& indices) {
  const std::vector<int> sorted = ascending(indices);
  for (size_t i = 1; i < sorted.size(); ++i)
    if (sorted[i] != sorted[i - 1] + 1) return false;
  return true;
}

int unselectedBefore(const std::vector<int>& selected, int index) {
  int count = 0;
  // Selected {1, 3} and index 3: cards 0 and 2 are unselected, so the result is 2.
  for (int i = 0; i < index; ++i)
    if (!contains(selected, i)) ++count;
  return count;
}

}  // namespace zandiro
