#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include "ui/kit/icon_button.h"

namespace zandiro {

// One bordered box 32 px high: a "−" button 24 px wide, the value, a "+"
// button 24 px wide. A disabled button is drawn at 30% and is inert.
class Stepper : public juce::Component {
 public:
  static constexpr int kDefaultWidth = 96;
  static constexpr int kButtonWidth = 24;
  static constexpr float kDisabledButtonOpacity = 0.3f;
  static constexpr float kValueTextSize = 11;

  Stepper();

  void setValueText(juce::String text);
  const juce::String& valueText() const { return value; }
  // An editable middle in place of the text; not owned.
  void setValueComponent(juce::Component* component);

  std::function<void()> onDecrement, onIncrement;

  void setDecrementEnabled(bool enabled) { minus.setEnabled(enabled); }
  void setIncrementEnabled(bool enabled) { plus.setEnabled(enabled); }
  void setDecrementTooltip(juce::String tooltip) { minus.setTooltip(std::move(tooltip)); }
  void setIncrementTooltip(juce::String tooltip) { plus.setTooltip(std::move(tooltip)); }

  KitButton& decrementButton() { return minus; }
  KitButton& incrementButton() { return plus; }
  juce::Rectangle<int> valueBounds() const;

  void paint(juce::Graphics& g) override;
  void paintOverChildren(juce::Graphics& g) override;
  void resized() override;
  void lookAndFeelChanged() override { repaint(); }

 private:
  IconButton minus, plus;
  juce::String value;
  juce::Component::SafePointer<juce::Component> valueComponent;
};

}  // namespace zandiro
