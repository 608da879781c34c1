#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

#include "state/store.h"
#include "ui/timeline/row_access.h"
#include "ui/timeline/selection_strip.h"

namespace zandiro {

// The selection rectangle, dragged out from the strip below the cards. The
// row scrolls while the pointer is near either end.
class MarqueeGesture {
 public:
  static constexpr int kOverhang = 15;  // past the cards, above and below
  static constexpr int kAutoScrollZone = 80;
  static constexpr int kAutoScrollStep = 8;

  MarqueeGesture(Store& store, RowAccess& row);
  ~MarqueeGesture();

  void pressed(const juce::MouseEvent& event);
  void dragged(const juce::MouseEvent& event);
  void released(const juce::MouseEvent& event);

  SelectionMarquee* view() const { return marquee.get(); }

 private:
  Store& store;
  RowAccess& row;
  bool active = false;
  juce::Point<int> start;  // row coordinates
  juce::Point<int> current;
  std::vector<int> startSelection;
  bool toggling = false;
  std::unique_ptr<SelectionMarquee> marquee;
};

}  // namespace zandiro
