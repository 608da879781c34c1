#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "midi/midi_wire.h"

namespace zandiro {

// The entries of one of the MIDI panel's drop-down selectors and which one is chosen.
struct SelectorEntries {
  std::vector<std::string> labels;
  int selected = 0;
};

inline constexpr std::string_view kMidiInOffEntry = "MIDI In Off";
inline constexpr std::string_view kMidiOutOffEntry = "MIDI Out Off";

// "Off" first, then each port by name. A chosen port missing from the list
// (unplugged since) selects nothing.
SelectorEntries portEntries(std::string_view offLabel, const std::vector<MidiPortInfo>& ports,
                            const std::optional<std::string>& chosenId);
// The port id of entry `index` of portEntries; none for the "Off" entry.
std::optional<std::string> portAtEntry(const std::vector<MidiPortInfo>& ports, int index);

// "Omni (All)" (channel 0), then "Ch 1" … "Ch 16"; entry i is channel i.
SelectorEntries inputChannelEntries(int channel);
// "Ch 1" … "Ch 16"; entry i is channel i + 1.
SelectorEntries outputChannelEntries(int channel);

}  // namespace zandiro
