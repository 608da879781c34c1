#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "state/store.h"
#include "ui/header/loop_panel.h"
#include "ui/header/number_field.h"
#include "ui/kit/stepper.h"

namespace zandiro {

// A stepper around a number field, each button moving the value by one
// within the field's range.
class NumberStepper : public juce::Component {
 public:
  NumberStepper(DismissalRegistry& dismissals, std::string dismissalId, NumberRange range);

  void setValue(double value);
  std::function<void(int)> onValueChange;

  Stepper& stepper() { return box; }
  NumberField& field() { return number; }

  void resized() override { box.setBounds(getLocalBounds()); }

 private:
  void step(int delta);

  NumberRange range;
  Stepper box;
  NumberField number;
};

// The synth's envelope time and tone.
class AudioPanel : public juce::Component {
 public:
  static constexpr int kGap = 16;
  static constexpr int kLabelGap = 8;

  AudioPanel(Store& store, DismissalRegistry& dismissals);

  void show(const WorkbenchState& state);
  int idealWidth() const;

  NumberStepper& envelope() { return time; }
  NumberStepper& tone() { return brightness; }

  void resized() override;

 private:
  Store& store;
  RowLabel timeLabel, toneLabel;
  NumberStepper time, brightness;
};

}  // namespace zandiro
