#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zandiro {

// The selection's name, 30 px bold on one line. A name wider than 220 px is
// set smaller to fit, but never below 18 px.
class ChordNameLabel : public juce::Component {
 public:
  static constexpr float kTextSize = 30;
  static constexpr float kSmallestTextSize = 18;
  static constexpr float kWidestName = 220;

  ChordNameLabel();

  void setText(juce::String text);
  const juce::String& text() const { return shown; }
  float textSize() const { return size; }
  int idealWidth() const;

  void paint(juce::Graphics& g) override;
  void lookAndFeelChanged() override { repaint(); }

 private:
  juce::String shown;
  float size = kTextSize;
};

// The size a name of that natural width at 30 px is set in.
float fittedNameSize(float naturalWidth);

}  // namespace zandiro
