/*
 * Builds the text a card shows for a chord. A rest gets fixed dashes. A chord with custom notes,
 * added intervals or a stretch is renamed as the chord identifyChord finds in its sounding notes.
 * The name, numeral and role then come from the symbol, numeral and role helpers.
 */
#include "ui/timeline/card_text.h"

#include <set>

#include "engine/identify.h"
#include "theory/chord_symbol.h"
#include "theory/harmonic_function.h"
#include "theory/roman_numeral.h"

namespace zandiro {

namespace {

constexpr const char* kDash = "—";
constexpr const char* kChromaticMark = "✦ ";

std::set<int> pitchClasses(const std::vector<int>& notes) {
  std::set<int> classes;
  // Wraps negative notes into 0 to 11: -1 gives ((-1 % 12) + 12) % 12 = 11.
  for (int note : notes) classes.insert(((note % 12) + 12) % 12);
  return classes;
}

bool isRenamed(const Chord& chord) {
  const bool customNotes = chord.customNotes && !chord.customNotes->empty();
  const bool addedIntervals = chord.addedIntervals && !chord.addedIntervals->empty();
  const bool stretched = chord.stretch && *chord.stretch != 1;
  return customNotes || addedIntervals || stretched;
}

}  // namespace

CardText describeCard(const Chord& chord, const Key& key, Accidentals accidentals,
                      const UserVoicings& userVoicings) {
  CardText text;
  if (isRest(chord)) {
    text.rest = true;
    text.name = std::string(kRest);
    text.numeral = kDash;
    text.function = kDash;
    return text;
  }
  Chord named = chord;
  if (isRenamed(chord)) {
    const std::vector<int> sounding = notesOf(chord, userVoicings);
    if (auto identified = identifyChord(sounding, key, nullptr, userVoicings)) {
      const bool handEdited = (chord.customNotes && !chord.customNotes->empty()) ||
                              (chord.addedIntervals && !chord.addedIntervals->empty());
      // A chord that is only stretched never gets the mark. An edited one gets it when the
      // identified chord's pitch classes differ from the sounding ones.
      text.approximate =
          handEdited && pitchClasses(sounding) != pitchClasses(notesOf(*identified, userVoicings));
      named = *identified;
    }
  }
  text.name = chordSymbol(named, accidentals);
  text.numeral = romanNumeral(named, key.root);
  const std::string role = roleOf(named, key.mode, key.root);
  // Only the exact role "Chromatic" gains the mark.
  text.function = role == "Chromatic" ? kChromaticMark + role : role;
  return text;
}

std::string lengthLabel(int beats) { return beats == 1 ? "1" : formatLength(beats); }

}  // namespace zandiro
