#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

#include "state/keyboard_view.h"

namespace zandiro {

// Where the keys of the C1–B6 piano lie in a well of that size: 42 white keys
// of equal width, black keys 62% as wide and 62% as high, centred on the line
// between the white key below them and the next.
bool isBlackKey(int midiNote);
juce::Rectangle<float> pianoKeyBounds(int midiNote, juce::Rectangle<float> well);

// The keyboard well of the keyboard bar: the piano with the shown notes in
// the chord's colour, C names, and triangles in the top corners for notes
// beyond its range, whose tooltips count them. It ignores the pointer; for
// assistive technology it is one image.
class PianoKeyboard : public juce::Component {
 public:
  static constexpr int kHeight = 46;
  static constexpr float kBlackKeyShare = 0.62f;
  static constexpr float kLabelSize = 8;
  static constexpr float kLabelOpacity = 0.65f;
  static constexpr int kLabelLift = 3;
  static constexpr int kTriangleSize = 10;
  static constexpr float kTriangleOpacity = 0.9f;

  PianoKeyboard();

  // `highlight` is the shown chord's colour; none without a shown chord.
  void show(const PianoView& view, std::optional<juce::Colour> highlight);
  const PianoView& view() const { return shown; }
  std::optional<juce::Colour> highlight() const { return colour; }

  juce::Component& lowTriangle() { return below; }
  juce::Component& highTriangle() { return above; }

  void paint(juce::Graphics& g) override;
  void resized() override;
  void lookAndFeelChanged() override { repaint(); }
  std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

 private:
  class Triangle : public juce::Component, public juce::SettableTooltipClient {
   public:
    explicit Triangle(bool left) : left(left) {}
    void setColour(juce::Colour fill);
    void paint(juce::Graphics& g) override;

   private:
    bool left;
    juce::Colour fill;
  };

  juce::Rectangle<float> keysArea() const;

  PianoView shown;
  std::optional<juce::Colour> colour;
  Triangle below{true}, above{false};
};

}  // namespace zandiro
