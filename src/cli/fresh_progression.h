#pragma once

#include <string>

#include "engine/chord_notes.h"
#include "engine/random.h"
#include "theory/music_types.h"

namespace zandiro::cli {

// A fresh progression placed as the workbench's Regenerate places it: roots
// moved to the key, the global voicing on every chord, and every chord after
// the first fitted to the one before it.
Progression freshProgression(const Key& key, Complexity complexity, int count,
                             const std::string& voicing, const RandomSource& random);

}  // namespace zandiro::cli
