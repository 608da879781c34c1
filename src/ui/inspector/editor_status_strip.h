#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

#include "state/chord_editor.h"
#include "ui/kit/kit_button.h"

namespace zandiro {

// The small strip under the editor's fields that says what Save would write:
// "STANDARD MODE — C (EXACT MATCH)", "CUSTOM MODE — Am7 — closest guess
// (A3 C4 E4 G4)" or "N/A / Invalid notes or symbol". Empty without a candidate.
class EditorStatusStrip : public juce::Component {
 public:
  static constexpr int kHeight = 12;
  static constexpr int kPadding = 4;
  static constexpr float kTextSize = 9;
  static constexpr float kSmallTextSize = 8;

  EditorStatusStrip();

  void show(const EditorStatus& status);
  // The whole text, for assistive technology and tests.
  juce::String text() const;
  int idealWidth() const;

  void paint(juce::Graphics& g) override;
  void lookAndFeelChanged() override { repaint(); }

 private:
  struct Run {
    juce::String text;
    juce::Font font;
    PaletteToken colour;
  };
  std::vector<Run> runs;
};

}  // namespace zandiro
