#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/kit/kit_button.h"
#include "ui/kit/theme.h"

namespace zandiro {

// One line of text in a palette colour, cut with an ellipsis when it does not
// fit; it may carry a tooltip.
class InspectorLabel : public juce::Component, public juce::SettableTooltipClient {
 public:
  struct Style {
    float size = 12;
    FontWeight weight = FontWeight::Regular;
    PaletteToken colour = &Palette::fgSoft;
    bool upperCase = false;
    bool wide = false;  // the wide letter spacing of labels
    float opacity = 1;
    juce::Justification justification = juce::Justification::centredLeft;
  };

  explicit InspectorLabel(Style style);

  void setText(juce::String text);
  const juce::String& text() const { return shown; }
  juce::Font font() const;
  // The width the whole text needs.
  int idealWidth() const;

  void paint(juce::Graphics& g) override;
  void lookAndFeelChanged() override { repaint(); }

 private:
  Style style;
  juce::String shown;
};

}  // namespace zandiro
