#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "io/export_inputs.h"
#include "io/midi_import.h"
#include "state/workbench_state.h"

namespace zandiro {

class Store;

// What an export reads from the workbench, copied at the moment of export so
// the file (or a render on another thread) does not depend on the store.
ExportInputs exportInputsOf(const WorkbenchState& state);

// A file ready to be offered for saving under its suggested name.
struct ExportedFile {
  std::string name;
  std::vector<uint8_t> bytes;
};

// The whole progression as a Standard MIDI File, the loop range ignored. It sets
// no status text.
ExportedFile exportMidiFile(const WorkbenchState& state, const std::tm& localTime);

// An import's outcome on the workbench: the cards replace the progression
// ("Imported " and the file name, each card keeping its voicing), or the status
// line shows "Error: " and the reason, and nothing else changes.
void applyImport(Store& store, const ImportResult& result, std::string_view fileName);

}  // namespace zandiro
