#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

#include "ui/timeline/card_model.h"

namespace zandiro {

class ChordCard;

// What the gestures on the timeline read from the row and ask of it. The
// timeline answers; a gesture keeps only its own state.
class RowAccess {
 public:
  virtual ~RowAccess() = default;

  virtual int cardCount() const = 0;
  virtual ChordCard& card(int index) = 0;
  virtual const std::vector<CardModel>& shownModels() const = 0;

  // The scrolling content the cards stand in (row coordinates), and the
  // viewport it scrolls in.
  virtual juce::Component& content() = 0;
  virtual juce::Viewport& scroller() = 0;
  // The room before the first card.
  virtual int leadingMargin() const = 0;
  virtual bool animates() const = 0;
  // Seconds on the interface loop's clock, which the row's animations follow.
  virtual double now() const = 0;

  // The cards again from the store, or only their places.
  virtual void refresh() = 0;
  virtual void placeRow() = 0;
  virtual void scrollBy(int deltaPx) = 0;
  // Runs the row's display frames until nothing moves any more.
  virtual void startFrames() = 0;
};

}  // namespace zandiro
