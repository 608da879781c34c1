#pragma once

#include <string>

#include "engine/chord_notes.h"
#include "theory/music_types.h"
#include "theory/note_names.h"

namespace zandiro {

// The Detected button: the key the chords suggest, compared with the key in force.
struct DetectedKeyView {
  Key detected;
  bool differs = false;   // root or mode differ from the effective key
  bool conflict = false;  // differs, and some chord note lies outside the effective key
  std::string label;      // "A MIN"
  std::string tooltip;
};

// The chords sound with the workbench's user voicings.
DetectedKeyView detectedKeyView(const Progression& progression, Key effective,
                                Accidentals accidentals, const UserVoicings& userVoicings = {});

// Whether some note of some chord lies outside the key's scale.
bool hasNotesOutsideKey(const Progression& progression, Key key,
                        const UserVoicings& userVoicings = {});

// "MAJ" or "MIN".
std::string_view moodShortLabel(Mode mode);

}  // namespace zandiro
