#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

#include "audio/audio_output_choices.h"
#include "state/store.h"
#include "ui/header/loop_panel.h"
#include "ui/header/number_field.h"
#include "ui/kit/drop_down_selector.h"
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

// The synth's envelope time and tone, and the output device.
class AudioPanel : public juce::Component {
 public:
  static constexpr int kGap = 16;
  static constexpr int kLabelGap = 8;
  static constexpr int kOutputWidth = 160;

  AudioPanel(Store& store, DismissalRegistry& dismissals, AudioOutputChoices& outputs);

  void show(const WorkbenchState& state);
  int idealWidth() const;

  // Asks for the devices on offer now; the selector shows them when they come.
  void refreshOutputs();

  NumberStepper& envelope() { return time; }
  NumberStepper& tone() { return brightness; }
  DropDownSelector& outputDevice() { return output; }

  void resized() override;

 private:
  void showOutputs();

  Store& store;
  AudioOutputChoices& outputs;
  std::vector<AudioDeviceChoice> devices;  // as last listed
  RowLabel timeLabel, toneLabel, outputLabel;
  NumberStepper time, brightness;
  DropDownSelector output;
};

}  // namespace zandiro
