#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <string>

#include "ui/header/number_field_rules.h"
#include "ui/kit/dismissal_registry.h"

namespace zandiro {

// A number that is dragged vertically, typed after a click or double-click,
// and stepped by the wheel: tempo, envelope time and tone. It shows the value
// it is given and reports every change through onValueChange; the owner
// writes it to the store and gives it back.
class NumberField : public juce::Component, public juce::SettableTooltipClient {
 public:
  static constexpr int kWidth = 48;
  static constexpr float kTextSize = 11;
  static constexpr int kDismissalPriority = 2;

  // `dismissalId` names the typing mode's dismissal entry ("bpm-input").
  NumberField(DismissalRegistry& dismissals, std::string dismissalId, NumberRange range);
  ~NumberField() override;

  void setValue(double value);
  double value() const { return shown; }
  std::function<void(int)> onValueChange;

  // The tooltip at rest; none is shown while typing.
  void setRestTooltip(juce::String tooltip);

  bool isTyping() const { return typing; }
  bool isDragging() const { return drag.has_value() && drag->moved; }
  juce::TextEditor& editor() { return textEditor; }

  void startTyping();
  // Writes the typed number (or the fallback) and leaves typing mode.
  void commitTyping();
  void cancelTyping();

  void paint(juce::Graphics& g) override;
  void resized() override;
  void mouseDown(const juce::MouseEvent& event) override;
  void mouseDrag(const juce::MouseEvent& event) override;
  void mouseUp(const juce::MouseEvent& event) override;
  void mouseDoubleClick(const juce::MouseEvent& event) override;
  void mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
  void mouseEnter(const juce::MouseEvent&) override { repaint(); }
  void mouseExit(const juce::MouseEvent&) override { repaint(); }
  void lookAndFeelChanged() override;

 private:
  struct Drag {
    float startY = 0;
    double startValue = 0;
    bool moved = false;
  };

  void change(int next);
  void endTyping();
  void styleEditor();

  DismissalRegistry& dismissals;
  std::string dismissalId;
  NumberRange range;
  double shown = 0;
  juce::String restTooltip;
  bool typing = false;
  std::optional<Drag> drag;
  juce::TextEditor textEditor;
  Registration dismissal;
};

}  // namespace zandiro
