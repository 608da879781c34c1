#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

#include "ui/kit/edge_fades.h"

namespace zandiro {

class ChordCard;

// The scrolling content of the timeline: cards, Add Chord, brackets and the
// strip. It paints what lies around the cards: the hovered card's shadow
// beneath them and the selection rings over them.
class CardRow : public juce::Component {
 public:
  explicit CardRow(const std::vector<std::unique_ptr<ChordCard>>& cards);

  void paint(juce::Graphics& g) override;
  void paintOverChildren(juce::Graphics& g) override;

 private:
  const std::vector<std::unique_ptr<ChordCard>>& cards;
};

// The row's viewport, which reports every scroll.
class RowViewport : public FadingViewport {
 public:
  std::function<void()> onScroll;
  void visibleAreaChanged(const juce::Rectangle<int>& area) override {
    FadingViewport::visibleAreaChanged(area);
    if (onScroll) onScroll();
  }
};

}  // namespace zandiro
