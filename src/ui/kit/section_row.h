#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

#include "ui/kit/captioned_group.h"
#include "ui/kit/edge_fades.h"

namespace zandiro {

// A caption above a row of controls 6 px apart: either wrapping onto further
// lines, or one line that scrolls sideways without a scroll bar, with edge fades.
class SectionRow : public juce::Component {
 public:
  enum class Flow { Wrap, Scroll };
  static constexpr int kControlGap = 6;
  static constexpr int kLineGap = 6;

  explicit SectionRow(juce::String caption = {}, Flow flow = Flow::Wrap);

  void setCaption(juce::String caption);
  void setCaptionTooltip(juce::String tooltip) { captionLabel.setTooltip(std::move(tooltip)); }
  void setFlow(Flow flow);
  Flow flow() const { return layoutFlow; }

  // Controls keep the width given here; their height is their own when set, else 32 px.
  void addControl(juce::Component& control, int width);
  void clearControls();

  // The height this row needs at `width`.
  int heightFor(int width) const;

  FadingViewport& viewport() { return scroller; }

  void resized() override;

 private:
  struct Slot {
    juce::Component::SafePointer<juce::Component> control;
    int width = 0;
    int height = kControlHeight;
  };
  // Where each control goes in a row `width` wide, from the row's top left.
  std::vector<juce::Rectangle<int>> placeControls(int width) const;
  bool hasCaption() const { return captionLabel.text().isNotEmpty(); }

  CaptionLabel captionLabel;
  Flow layoutFlow;
  std::vector<Slot> slots;
  FadingViewport scroller;
  juce::Component strip;
};

}  // namespace zandiro
