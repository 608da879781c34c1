#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace zandiro {

// A bordered box 32 px high: a caption cell (fill `hover`, 10 px bold
// upper-case `fg-soft`) followed by its parts side by side, as the steppers,
// the complexity box and the card voicing box of the Voicing & Pitch row.
class CaptionBox : public juce::Component, public juce::SettableTooltipClient {
 public:
  static constexpr int kHeight = 32;
  static constexpr float kCaptionSize = 10;
  static constexpr int kCaptionPadding = 8;

  explicit CaptionBox(juce::String caption = {});

  void setCaption(juce::String caption);
  const juce::String& caption() const { return captionText; }
  // A caption cell of this width; 0 measures the caption.
  void setCaptionWidth(int width);
  // The parts are not owned; each keeps the width given.
  void addPart(juce::Component& part, int width);

  int idealWidth() const;
  juce::Rectangle<int> captionBounds() const;

  void paint(juce::Graphics& g) override;
  void paintOverChildren(juce::Graphics& g) override;
  void resized() override;
  void lookAndFeelChanged() override { repaint(); }

 private:
  int captionCellWidth() const;

  juce::String captionText;
  int fixedCaptionWidth = 0;
  struct Part {
    juce::Component* component;
    int width;
  };
  std::vector<Part> parts;
};

}  // namespace zandiro
