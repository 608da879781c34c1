#include "ui/header/detected_key.h"

#include <algorithm>

#include "model/pitch.h"
#include "theory/key_detection.h"
#include "theory/key_scale.h"
#include "ui/header/header_texts.h"

namespace zandiro {

std::string_view moodShortLabel(Mode mode) { return kMoodLabels[mode == Mode::Major ? 0 : 1]; }

std::string detectedKeyLabel(Key key, Accidentals accidentals) {
  return std::string(pitchName(key.root, accidentals)) + " " +
         std::string(moodShortLabel(key.mode));
}

std::string detectedKeyTooltip(Key key, bool differs, Accidentals accidentals) {
  const std::string keyName =
      std::string(pitchName(key.root, accidentals)) + " " + std::string(modeName(key.mode));
  return std::string(differs ? kAdoptKeyTooltip : kKeyMatchesTooltip) + keyName;
}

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
  view.conflict = view.differs && hasNotesOutsideKey(progression, effective, userVoicings);
  view.label = detectedKeyLabel(view.detected, accidentals);
  view.tooltip = detectedKeyTooltip(view.detected, view.differs, accidentals);
  return view;
}

}  // namespace zandiro
