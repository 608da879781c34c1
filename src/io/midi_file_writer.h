#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "io/export_inputs.h"

namespace zandiro {

inline constexpr std::string_view kMidiMimeType = "audio/midi";
inline constexpr int kMidiTicksPerQuarter = 480;

// Microseconds per quarter note for the file's tempo event; a tempo that is not
// positive counts as 120 BPM, and the value is kept within the event's 3 bytes.
std::uint32_t midiTempoMicroseconds(int bpm);

// A Standard MIDI File (format 1: a tempo track and a note track) of the whole
// progression with the arpeggio written out as notes. The loop range is ignored.
std::vector<std::uint8_t> buildMidiFile(const ExportInputs& inputs);

}  // namespace zandiro
