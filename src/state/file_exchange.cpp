/*
 * Connects the workbench state to file input and output. An export copies the state into
 * ExportInputs and builds a named MIDI file from it, while an import either replaces the
 * progression or reports its error.
 */
#include "state/file_exchange.h"

#include <cmath>

#include "io/export_file_name.h"
#include "io/midi_file_writer.h"
#include "state/store.h"

namespace zandiro {

ExportInputs exportInputsOf(const WorkbenchState& state) {
  ExportInputs inputs;
  inputs.progression = state.progression;
  // The tempo is rounded to the nearest whole BPM; for example, 119.5 becomes 120.
  inputs.bpm = static_cast<int>(std::lround(state.bpm));
  inputs.arp = ArpSettings{state.arpMode, state.arpRate, state.arpTriplet, state.arpDotted,
                           state.arpRetrigger};
  inputs.loopBracketsEnabled = state.loopBracketsEnabled;
  inputs.loopStart = state.loopStart;
  inputs.loopEnd = state.loopEnd;
  inputs.accidentals = state.accidentals;
  inputs.key = Key{state.anchor, state.mood};
  inputs.userVoicings = state.userVoicings;
  return inputs;
}

ExportedFile exportMidiFile(const WorkbenchState& state, const std::tm& localTime) {
  const ExportInputs inputs = exportInputsOf(state);
  return {exportFileName(inputs, "mid", localTime), buildMidiFile(inputs)};
}

void applyImport(Store& store, const ImportResult& result, std::string_view fileName) {
  if (!result.ok()) {
    store.setLastAction("Error: " + result.error);
    return;
  }
  // preserveVoicing keeps each imported card's own voicing.
  store.setProgression(result.progression, "Imported " + std::string(fileName),
                       SetProgressionOptions{.preserveVoicing = true});
}

}  // namespace zandiro
