/*
 * Builds the MIDI settings row. It holds a mode segmented control and four selectors, and their
 * callbacks write straight to the store. show() rebuilds each selector's entries from the last
 * port lists and the state, using the midi_panel_entries helpers, which also turn an entry index
 * back into a port or channel. setPorts swaps the port lists and calls show again.
 */
#include "ui/header/midi_panel.h"

#include "ui/header/midi_panel_entries.h"
#include "ui/header/segment_choice.h"
#include "ui/header/transport_texts.h"
#include "ui/header/ui_string.h"

namespace zandiro {

namespace {

void showEntries(DropDownSelector& selector, const SelectorEntries& entries) {
  std::vector<juce::String> items;
  for (const std::string& label : entries.labels) items.push_back(uiString(label));
  // Items are replaced only when the labels differ, so an unchanged list is left as it is on every
  // show.
  if (items != selector.items()) selector.setItems(std::move(items));
  // The index can be -1, for example for a chosen port that is missing from the list, and then
  // nothing shows as selected.
  selector.setSelectedIndex(entries.selected);
}

}  // namespace

MidiPanel::MidiPanel(Store& store, DismissalRegistry& dismissals)
    : store(store),
      inDevice(dismissals),
      inChannel(dismissals),
      outDevice(dismissals),
      outChannel(dismissals) {
  std::vector<SegmentedControl::Option> modes;
  // Labels and tooltips are paired by index, so the tooltip array must have at least as many
  // entries as the label array.
  for (size_t i = 0; i < kMidiInModeLabels.size(); ++i)
    modes.push_back({uiString(kMidiInModeLabels[i]), uiString(kMidiInModeTooltips[i])});
  mode.setOptions(std::move(modes));
  mode.setControlTooltip(uiString(kMidiInModeTooltip));
  mode.setTitle("MIDI Input Mode");
  onSegmentChosen(mode, [this](int index) {
    // The segment index is cast to MidiInMode, so the option order must follow the enum's order.
    const auto chosen = static_cast<MidiInMode>(index);
    this->store.setMidiInMode(chosen);
    // Input is armed only in Step mode, and choosing any other mode disarms it.
    this->store.setMidiInArmed(chosen == MidiInMode::Step);
  });

  inDevice.setTooltip(uiString(kMidiInDeviceTooltip));
  inDevice.setTitle("MIDI Input Device");
  inDevice.setKeepsCase(true);
  inDevice.onChange = [this](int index) {
    // Entry 0 is "Off", which portAtEntry maps to no port.
    this->store.setMidiInPort(portAtEntry(ports.inputs, index));
  };
  inChannel.setTooltip(uiString(kMidiInChannelTooltip));
  inChannel.setTitle("MIDI Input Channel");
  // Input entry i is channel i, where 0 means Omni.
  inChannel.onChange = [this](int index) { this->store.setMidiInChannel(index); };
  outDevice.setTooltip(uiString(kMidiOutDeviceTooltip));
  outDevice.setTitle("MIDI Output Device");
  outDevice.setKeepsCase(true);
  outDevice.onChange = [this](int index) {
    this->store.setMidiOutPort(portAtEntry(ports.outputs, index));
  };
  outChannel.setTooltip(uiString(kMidiOutChannelTooltip));
  outChannel.setTitle("MIDI Output Channel");
  // Output entry i is channel i + 1; for example, index 0 sends channel 1.
  outChannel.onChange = [this](int index) { this->store.setMidiOutChannel(index + 1); };

  for (juce::Component* child : std::initializer_list<juce::Component*>{
           &mode, &divider, &inDevice, &inChannel, &outDevice, &outChannel})
    addAndMakeVisible(child);
  // The constructor shows the state with empty port lists, so only the "Off" entries appear until
  // setPorts is called.
  show(store.state());
}

void MidiPanel::setPorts(MidiPortLists lists) {
  ports = std::move(lists);
  show(store.state());
}

void MidiPanel::show(const WorkbenchState& state) {
  mode.setSelectedIndex(static_cast<int>(state.midiInMode));
  showEntries(inDevice, portEntries(kMidiInOffEntry, ports.inputs, state.midiInPortId));
  showEntries(inChannel, inputChannelEntries(state.midiInChannel));
  showEntries(outDevice, portEntries(kMidiOutOffEntry, ports.outputs, state.midiOutPortId));
  showEntries(outChannel, outputChannelEntries(state.midiOutChannel));
}

int MidiPanel::idealWidth() const {
  // The selectors have fixed widths: 2·136 + 108 + 76 = 456. Adding the 1 px divider and five 16
  // px gaps gives the mode control's width plus 537.
  return mode.idealWidth() + kGap + 1 + kGap + 2 * kDeviceWidth + kInputChannelWidth +
         kOutputChannelWidth + 3 * kGap;
}

void MidiPanel::resized() {
  auto area = getLocalBounds();
  auto take = [&](juce::Component& child, int width) {
    child.setBounds(area.removeFromLeft(width).withSizeKeepingCentre(width, kControlHeight));
    area.removeFromLeft(kGap);
  };
  take(mode, mode.idealWidth());
  take(divider, 1);
  take(inDevice, kDeviceWidth);
  take(inChannel, kInputChannelWidth);
  take(outDevice, kDeviceWidth);
  take(outChannel, kOutputChannelWidth);
}

}  // namespace zandiro
