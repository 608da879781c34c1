/*
 * Paints what lies outside the cards from the shared card list, which the row reads but does not
 * own: the hover shadows beneath the cards and the selection rings over them, from each card's
 * castsShadow() and ringOpacity().
 */
#include "ui/timeline/card_row.h"

#include "ui/kit/theme_look_and_feel.h"
#include "ui/timeline/card_surroundings.h"
#include "ui/timeline/chord_card.h"

namespace zandiro {

CardRow::CardRow(const std::vector<std::unique_ptr<ChordCard>>& cards) : cards(cards) {
  // The row itself takes no clicks, so they reach the cards and other children.
  setInterceptsMouseClicks(false, true);
}

void CardRow::paint(juce::Graphics& g) {
  for (const auto& card : cards)
    if (card->castsShadow()) drawHoverShadow(g, card->getBounds());
}

void CardRow::paintOverChildren(juce::Graphics& g) {
  const juce::Colour ring = paletteOf(*this).selectionRing;
  for (const auto& card : cards)
    if (const float opacity = card->ringOpacity(); opacity > 0)
      drawSelectionRing(g, card->getBounds(), ring.withMultipliedAlpha(opacity));
}

}  // namespace zandiro
