#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/inspector/inspector_label.h"
#include "ui/kit/extra_icons.h"
#include "ui/kit/stepper.h"

namespace zandiro {

// The length stepper (112 px, the selected total in the middle) with the
// 28 px length lock joined to its right.
class LengthControls : public juce::Component {
 public:
  static constexpr int kStepperWidth = 112;
  static constexpr int kLockWidth = 28;
  static constexpr float kLockIconSize = 14;

  LengthControls();

  Stepper& stepper() { return lengths; }
  InspectorLabel& total() { return value; }
  ExtraIconButton& lockButton() { return lock; }

  int idealWidth() const { return kStepperWidth + kLockWidth - 1; }
  void resized() override;

 private:
  Stepper lengths;
  InspectorLabel value;
  ExtraIconButton lock;
};

}  // namespace zandiro
