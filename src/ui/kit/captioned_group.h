#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

#include "ui/kit/theme.h"

namespace zandiro {

// A field caption: 10 px upper-case `fg-soft` on one line, cut with an
// ellipsis. Its tooltip is the control's.
class CaptionLabel : public juce::Component, public juce::SettableTooltipClient {
 public:
  static constexpr float kTextSize = 10;

  CaptionLabel();
  void setText(juce::String text);
  const juce::String& text() const { return shown; }
  int idealWidth() const;

  void paint(juce::Graphics& g) override;
  void lookAndFeelChanged() override { repaint(); }

 private:
  juce::String shown;
};

// A caption line 16 px high above one or more controls, 4 px below it. Several
// controls stand in a row with 6 px gaps.
class CaptionedGroup : public juce::Component, public juce::SettableTooltipClient {
 public:
  static constexpr int kCaptionHeight = 16;
  static constexpr int kCaptionGap = 4;
  static constexpr int kControlGap = 6;

  CaptionedGroup();
  explicit CaptionedGroup(juce::String caption);

  void setCaption(juce::String caption);
  const juce::String& caption() const { return captionLabel.text(); }
  void setCaptionTooltip(juce::String tooltip) { captionLabel.setTooltip(std::move(tooltip)); }

  // One control taking the whole width below the caption.
  void setContent(juce::Component& content);
  // Controls in a row; a width of 0 takes what the others leave.
  void addControl(juce::Component& control, int width);
  void clearControls();

  int idealWidth() const;
  int idealHeight() const { return kCaptionHeight + kCaptionGap + kControlHeight; }
  juce::Rectangle<int> contentBounds() const;

  void resized() override;

 private:
  struct Slot {
    juce::Component::SafePointer<juce::Component> control;
    int width = 0;
  };
  CaptionLabel captionLabel;
  std::vector<Slot> slots;
};

}  // namespace zandiro
