/*
 * Turns MIDI port lists and channel numbers into selector labels plus a selected index, and turns
 * a port entry index back into a port id.
 */
#include "ui/header/midi_panel_entries.h"

namespace zandiro {

namespace {
constexpr int kMidiChannels = 16;

std::vector<std::string> channelLabels() {
  std::vector<std::string> labels;
  for (int channel = 1; channel <= kMidiChannels; ++channel)
    labels.push_back("Ch " + std::to_string(channel));
  return labels;
}
}  // namespace

SelectorEntries portEntries(std::string_view offLabel, const std::vector<MidiPortInfo>& ports,
                            const std::optional<std::string>& chosenId) {
  // Selection starts at 0 ("Off") when no port is chosen. When one is chosen it starts at -1 and
  // stays there unless that port is found.
  SelectorEntries entries{{std::string(offLabel)}, chosenId ? -1 : 0};
  for (const MidiPortInfo& port : ports) {
    if (chosenId && port.id == *chosenId)
      entries.selected = static_cast<int>(entries.labels.size());
    entries.labels.push_back(port.name);
  }
  return entries;
}

std::optional<std::string> portAtEntry(const std::vector<MidiPortInfo>& ports, int index) {
  // Rejects entry 0 ("Off") and anything past the list. For example, with two ports, index 2
  // returns ports[1].
  if (index < 1 || index > static_cast<int>(ports.size())) return std::nullopt;
  return ports[static_cast<size_t>(index - 1)].id;
}

SelectorEntries inputChannelEntries(int channel) {
  SelectorEntries entries{{"Omni (All)"}, 0};
  for (std::string& label : channelLabels()) entries.labels.push_back(std::move(label));
  // A channel outside 0–16, such as 17 or -1, selects nothing.
  entries.selected = channel >= 0 && channel <= kMidiChannels ? channel : -1;
  return entries;
}

SelectorEntries outputChannelEntries(int channel) {
  // For example, channel 10 selects index 9, and channel 0 selects nothing.
  return {channelLabels(), channel >= 1 && channel <= kMidiChannels ? channel - 1 : -1};
}

}  // namespace zandiro
