#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/chord_notes.h"

namespace zandiro {

// A JSON array of chord records, as a stored session holds them, read from
// outside (the command line's --records). Each record is repaired like a
// stored chord; those that cannot be are dropped and their positions
// (from 1) listed. `problem` says why nothing was read.
struct ChordRecordsReading {
  Progression progression;
  std::vector<size_t> droppedRecords;
  std::string problem;
};

ChordRecordsReading readChordRecords(std::string_view text);

}  // namespace zandiro
