/*
 * Declares the MIDI settings row. It keeps a copy of the port lists last passed to setPorts, so
 * that device entries are built from the same lists and mapped back to port ids.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "midi/midi_port_refresh.h"
#include "state/store.h"
#include "ui/header/loop_panel.h"
#include "ui/kit/drop_down_selector.h"
#include "ui/kit/segmented_control.h"

namespace zandiro {

// MIDI input mode, then the input and output devices and channels from the
// ports last discovered.
class MidiPanel : public juce::Component {
 public:
  // Pixel sizes; the divider is 32 px tall, against the loop panel's 20.
  static constexpr int kGap = 16;
  static constexpr int kDividerHeight = 32;
  static constexpr int kDeviceWidth = 136;
  static constexpr int kInputChannelWidth = 108;
  static constexpr int kOutputChannelWidth = 76;

  MidiPanel(Store& store, DismissalRegistry& dismissals);

  void setPorts(MidiPortLists ports);
  void show(const WorkbenchState& state);
  int idealWidth() const;

  SegmentedControl& modeControl() { return mode; }
  DropDownSelector& inputDevice() { return inDevice; }
  DropDownSelector& inputChannel() { return inChannel; }
  DropDownSelector& outputDevice() { return outDevice; }
  DropDownSelector& outputChannel() { return outChannel; }

  void resized() override;

 private:
  Store& store;
  // Read both by show and by the device callbacks, so an index is always looked up in the same
  // list its entries came from.
  MidiPortLists ports;
  SegmentedControl mode;
  RowDivider divider{kDividerHeight};
  // Each selector is constructed with the dismissal registry passed in.
  DropDownSelector inDevice, inChannel, outDevice, outChannel;
};

}  // namespace zandiro
