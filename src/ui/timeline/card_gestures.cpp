/*
 * Forwards card-body and part pointer gestures to the reorder drag, and double-clicks to the card
 * buttons.
 */
#include "ui/timeline/card_gestures.h"

namespace zandiro {

CardGestures::CardGestures(UiServices& services, RowAccess& row)
    : loop(services.loop),
      reorderDrag(services.store, row),
      resize(services.store),
      cardButtons(services),
      cardMenu(services.store, services.dismissals, row) {}

void CardGestures::cardPressed(int index, const juce::MouseEvent& event) {
  // The third argument is true here and false in partPressed; it is the only difference between
  // the body and part press paths.
  reorderDrag.pressed(index, event, true);
}

void CardGestures::cardDragged(int index, const juce::MouseEvent& event) {
  reorderDrag.dragged(index, event);
}

void CardGestures::cardReleased(int index, const juce::MouseEvent& event) {
  reorderDrag.released(index, event);
}

void CardGestures::cardDoubleClicked(int index, juce::ModifierKeys mods) {
  cardButtons.doubleClicked(index, mods);
}

void CardGestures::partPressed(int index, const juce::MouseEvent& event) {
  reorderDrag.pressed(index, event, false);
}

bool CardGestures::partDragged(int index, const juce::MouseEvent& event) {
  reorderDrag.dragged(index, event);
  // The drag is fed first, so the result reflects whether this movement turned the press into a
  // reorder.
  return reorderDrag.isActive();
}

bool CardGestures::partReleased(const juce::MouseEvent& event) {
  return reorderDrag.partReleased(event);
}

}  // namespace zandiro
