#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include "loop/interface_loop.h"
#include "ui/kit/line_icons.h"
#include "ui/timeline/frame_ticker.h"

namespace zandiro {

// The dashed "＋" after the last card.
class AddChordButton : public juce::Button {
 public:
  AddChordButton();
  void paintButton(juce::Graphics& g, bool highlighted, bool down) override;
};

// A chevron at one end of the row that scrolls it while held.
class ScrollButton : public juce::Button {
 public:
  static constexpr int kSize = 24;
  static constexpr int kStepPx = 8;

  ScrollButton(int direction, InterfaceLoop& loop, std::function<void(int deltaPx)> scrollBy);

  void paintButton(juce::Graphics& g, bool highlighted, bool down) override;
  void buttonStateChanged() override;
  // One display frame of holding.
  void step() { scroll(direction * kStepPx); }

 private:
  int direction;
  std::function<void(int)> scroll;
  FrameTicker holding;
};

}  // namespace zandiro
