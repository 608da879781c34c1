#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "io/export_inputs.h"

namespace zandiro {

// The suggested name of an exported file, built from the first 8 chords, the key,
// the tempo and the local time of the export:
// "zandiro_C-Am-F-G_C-Major_100bpm_20261213-2355.mid". Only letters, digits,
// "_", "-", "(" and ")" survive; "#" is written "shrp".
std::string exportFileName(const ExportInputs& inputs, std::string_view extension,
                           const std::tm& localTime);

// The name of an export of the loop range only: "zandiro_" becomes "zandiro_loop_".
std::string loopExportFileName(std::string name);

}  // namespace zandiro
