/*
 * Turns a click on a card body and its modifier keys into a selection change. Command and Control
 * both count as the toggle key, and the result is either a single card or a list.
 */
#include "ui/timeline/card_click.h"

#include "ui/timeline/selection_rules.h"

namespace zandiro {

void selectByClick(Store& store, int index, juce::ModifierKeys mods) {
  const WorkbenchState& state = store.state();
  const SelectionChange change =
      clickSelection(state.selected, state.lastSingleSelected, index, mods.isShiftDown(),
                     mods.isCommandDown() || mods.isCtrlDown());
  if (change.single)
    store.select(*change.single);
  else
    store.select(change.list);
}

}  // namespace zandiro
