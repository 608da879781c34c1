/*
 * Builds the view of the Detected button. It detects the key of the chord progression and compares
 * it with the effective key. When they differ, it checks whether any chord note falls outside the
 * effective key's scale. The label and tooltip name the detected key, spelled with the chosen
 * accidentals.
 */
#include "ui/header/detected_key.h"

#include <algorithm>

#include "model/pitch.h"
#include "theory/key_detection.h"
#include "theory/key_scale.h"

namespace zandiro {

std::string_view moodShortLabel(Mode mode) { return mode == Mode::Major ? "MAJ" : "MIN"; }

bool hasNotesOutsideKey(const Progression& progression, Key key, const UserVoicings& userVoicings) {
  const auto scale = keyScale(key.mode);
  for (const Chord& chord : progression)
    for (int note : notesOf(chord, userVoicings))
      if (std::find(scale.begin(), scale.end(), pitchClass(note - key.root)) == scale.end())
        return true;
  return false;
}

DetectedKeyView detectedKeyView(const Progression& progression, Key effective,
                                Accidentals accidentals, const UserVoicings& userVoicings) {
  DetectedKeyView view;
  view.detected = detectKey(progression);
  view.differs = view.detected != effective;
  // The scale check runs only when the keys differ, so a matching key never reports a conflict.
  view.conflict = view.differs && hasNotesOutsideKey(progression, effective, userVoicings);
  const std::string root(pitchName(view.detected.root, accidentals));
  view.label = root + " " + std::string(moodShortLabel(view.detected.mode));
  const std::string keyName = root + " " + std::string(modeName(view.detected.mode));
  view.tooltip = view.differs ? "Adopt Key — Adopt and lock the detected key: " + keyName
                              : "Key Matches — The active key matches the detected key: " + keyName;
  return view;
}

}  // namespace zandiro
