#include "cli/analysis_output.h"

#include <iomanip>

#include "engine/chord_json.h"
#include "theory/chord_color.h"
#include "theory/chord_symbol.h"
#include "theory/harmonic_function.h"
#include "theory/quality.h"
#include "theory/roman_numeral.h"

namespace zandiro::cli {

Json keyToJson(const Key& key) {
  return {{"root", key.root}, {"mode", std::string(modeName(key.mode))}};
}

std::string keyText(const Key& key, Accidentals accidentals) {
  return std::string(pitchName(key.root, accidentals)) + " " + std::string(modeName(key.mode));
}

Json chordRowJson(const Chord& chord, const Key& key, Accidentals accidentals) {
  return {{"chord", chordToJson(chord)},
          {"symbol", chordSymbol(chord, accidentals)},
          {"roman", romanNumeral(chord, key.root)},
          {"role", roleOf(chord, key.mode, key.root)}};
}

Json progressionJson(const Progression& progression, const Key& key,
                               Accidentals accidentals) {
  Json chords = Json::array();
  for (const Chord& chord : progression) chords.push_back(chordRowJson(chord, key, accidentals));
  return {{"key", keyToJson(key)}, {"chords", chords}};
}

void printProgression(std::ostream& out, const Progression& progression, const Key& key,
                      Accidentals accidentals) {
  out << "Key: " << keyText(key, accidentals) << "\n";
  printAnalysisTable(out, progression, key, accidentals);
}

Json chordAnalysisJson(const Chord& chord, const Key& key, Accidentals accidentals) {
  Json out = chordRowJson(chord, key, accidentals);
  out["notes"] = notesOf(chord);
  out["noteNames"] = formatNotes(chord, accidentals);
  out["complexity"] = std::string(complexityName(complexityOf(chord.type)));
  out["colorLight"] = std::string(chordColorLight(chord));
  out["colorDark"] = std::string(chordColorDark(chord));
  return out;
}

void printAnalysisTable(std::ostream& out, const Progression& progression, const Key& key,
                        Accidentals accidentals) {
  out << std::left << std::setw(4) << "#" << std::setw(14) << "Chord" << std::setw(12) << "Roman"
      << std::setw(22) << "Role" << std::setw(13) << "Complexity"
      << "Notes\n";
  for (size_t i = 0; i < progression.size(); ++i) {
    const Chord& chord = progression[i];
    out << std::setw(4) << i + 1 << std::setw(14) << chordSymbol(chord, accidentals)
        << std::setw(12) << romanNumeral(chord, key.root) << std::setw(22)
        << roleOf(chord, key.mode, key.root) << std::setw(13)
        << complexityName(complexityOf(chord.type)) << formatNotes(chord, accidentals) << "\n";
  }
}

}  // namespace zandiro::cli
