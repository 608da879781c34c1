#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "state/commands.h"
#include "state/store.h"
#include "ui/kit/kit_button.h"

namespace zandiro {

// A short vertical hairline in `line` between groups of a row.
class RowDivider : public juce::Component {
 public:
  explicit RowDivider(int lineHeight) : lineHeight(lineHeight) {}
  void paint(juce::Graphics& g) override;
  void lookAndFeelChanged() override { repaint(); }

 private:
  int lineHeight;
};

// An 11 px bold upper-case label in `fg-soft`.
class RowLabel : public juce::Component {
 public:
  static constexpr float kTextSize = 11;

  void setText(juce::String text);
  const juce::String& text() const { return shown; }
  int idealWidth() const;
  void paint(juce::Graphics& g) override;
  void lookAndFeelChanged() override { repaint(); }

 private:
  juce::String shown;
};

// The loop settings: the range in beats and Selection, Reset, Crop and
// Disable/Enable.
class LoopPanel : public juce::Component {
 public:
  static constexpr int kGap = 16;
  static constexpr int kDividerHeight = 20;

  explicit LoopPanel(Store& store);

  void show(const WorkbenchState& state);
  int idealWidth() const;

  const RowLabel& rangeLabel() const { return range; }
  KitButton& selectionButton() { return selection; }
  KitButton& resetButton() { return reset; }
  KitButton& cropButton() { return crop; }
  KitButton& bracketsButton() { return brackets; }

  void resized() override;

 private:
  Store& store;
  RowLabel range;
  RowDivider divider{kDividerHeight};
  KitButton selection, reset, crop, brackets;
};

}  // namespace zandiro
