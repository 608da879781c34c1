#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/timeline/card_model.h"

namespace zandiro {

// The tilted picture of a card that follows the pointer during a reorder
// drag, with blank cards behind it and a count when several move.
class DragImage : public juce::Component {
 public:
  static constexpr float kTiltDegrees = -2;
  static constexpr int kStackOffset = 4;
  static constexpr int kMargin = 32;  // room for the tilt, the stack and the shadow

  DragImage(const CardModel& model, int count);

  int count() const { return cards; }
  // Puts the card's top-left corner at `cardTopLeft` (coordinates of the parent).
  void placeCard(juce::Point<int> cardTopLeft);
  juce::Rectangle<int> cardArea() const;

  void paint(juce::Graphics& g) override;
  bool hitTest(int, int) override { return false; }

 private:
  CardModel model;
  int cards;
};

}  // namespace zandiro
