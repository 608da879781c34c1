#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/chord_notes.h"
#include "theory/music_types.h"

namespace zandiro {

// A proposed next chord: "Scale & Key", "Voice-Led", "Chromatic" or "Parallel",
// labelled with its roman numeral or the name of the move.
struct Suggestion {
  Chord chord;
  std::string category;
  std::string label;
};

// The neighbours sound, and are named, with the workbench's user voicings.
std::vector<Suggestion> suggestNext(Mode mode, Complexity complexity, int keyRoot,
                                    std::string_view globalVoicing, const Chord* previous,
                                    const Chord* next, const UserVoicings& userVoicings = {});

}  // namespace zandiro
