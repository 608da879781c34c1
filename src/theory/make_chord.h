#pragma once

#include "model/chord.h"

namespace zandiro {

// Completes a record: canonical quality name, and a fresh id when none is given.
// Nothing is clamped here.
Chord makeChord(Chord fields);

}  // namespace zandiro
