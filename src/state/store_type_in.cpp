// The header's type-in field: typed chords replace the progression.
#include <string>
#include <utility>
#include <vector>

#include "state/store.h"
#include "theory/chord_text_parser.h"

namespace zandiro {

bool Store::commitTypeIn(std::string_view text) {
  const std::vector<std::string> tokens = splitChordTokens(text);
  if (tokens.empty()) return false;

  // A chord symbol first means chord symbols throughout; what does not read is dropped.
  if (parseChordSymbol(tokens.front())) {
    Progression chords;
    for (const std::string& token : tokens)
      if (std::optional<Chord> chord = parseChordSymbol(token)) chords.push_back(std::move(*chord));
    // Names are then shown the way the user spelled them.
    if (const std::optional<Accidentals> spelled = enteredAccidentals(tokens))
      setAccidentals(*spelled);
    setProgression(std::move(chords), "Entered chords");
    return true;
  }

  Progression chords = parseRomanNumerals(text, current.mood, current.anchor);
  if (chords.empty()) return false;
  setProgression(std::move(chords), "Entered roman numerals");
  return true;
}

}  // namespace zandiro
