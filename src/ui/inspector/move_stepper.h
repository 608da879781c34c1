#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

#include "ui/kit/icon_button.h"

namespace zandiro {

// One bordered box, as wide as its contents: a left chevron, a 6 px dot and
// the selection's position, a right chevron. The dot is filled with the
// chord's colour for one chord and drawn as a dashed ring for several.
class MoveStepper : public juce::Component {
 public:
  static constexpr int kButtonWidth = 24;
  static constexpr int kDotSize = 6;
  static constexpr int kDotGap = 5;
  static constexpr int kTextPadding = 6;
  static constexpr float kTextSize = 10;

  MoveStepper();

  // A colour for one chord; none for several.
  void show(const juce::String& position, std::optional<juce::Colour> dot);
  const juce::String& position() const { return text; }
  bool showsSeveral() const { return !dotColour.has_value(); }

  KitButton& leftButton() { return left; }
  KitButton& rightButton() { return right; }
  std::function<void()> onLeft, onRight;

  int idealWidth() const;

  void paint(juce::Graphics& g) override;
  void paintOverChildren(juce::Graphics& g) override;
  void resized() override;
  void lookAndFeelChanged() override { repaint(); }

 private:
  IconButton left, right;
  juce::String text;
  std::optional<juce::Colour> dotColour;
};

}  // namespace zandiro
