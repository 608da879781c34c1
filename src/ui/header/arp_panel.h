#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "state/store.h"
#include "ui/header/header_glyphs.h"
#include "ui/kit/segmented_control.h"

namespace zandiro {

// The arpeggiator settings: rate, timing, mode and retrigger. Choosing a
// rate or a timing while the arpeggiator is off turns it on in Up.
class ArpPanel : public juce::Component {
 public:
  static constexpr int kGap = 16;
  static constexpr float kRetriggerGlyphSize = 10;

  explicit ArpPanel(Store& store);

  void show(const WorkbenchState& state);
  int idealWidth() const;

  SegmentedControl& rateControl() { return rate; }
  SegmentedControl& timingControl() { return timing; }
  SegmentedControl& modeControl() { return mode; }
  GlyphButton& retriggerButton() { return retrigger; }

  void resized() override;

 private:
  void switchOnIfOff();

  Store& store;
  SegmentedControl rate, timing, mode;
  GlyphButton retrigger;
};

}  // namespace zandiro
