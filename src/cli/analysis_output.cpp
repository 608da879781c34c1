/*
 * Builds the JSON records and text tables that the commands print for a key, a chord or a
 * progression. chordRowJson is the shared core: progressionJson wraps a list of rows with the key,
 * and chordAnalysisJson extends one row with notes, complexity and colors. printProgression prints
 * a key line and then the table that printAnalysisTable writes. Its columns are padded by
 * character count, so UTF-8 numerals keep the columns aligned.
 */
#include "cli/analysis_output.h"

#include "engine/chord_json.h"
#include "theory/chord_color.h"
#include "theory/chord_symbol.h"
#include "theory/harmonic_function.h"
#include "theory/quality.h"
#include "theory/roman_numeral.h"

namespace zandiro::cli {

Json keyToJson(const Key& key) {
  // In JSON the root stays a number; only keyText spells it with accidentals.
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

Json progressionJson(const Progression& progression, const Key& key, Accidentals accidentals) {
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

namespace {

// Pads to a width in characters, not bytes: numerals such as "vii°" are UTF-8.
std::string padded(std::string_view text, size_t width) {
  size_t characters = 0;
  // Only bytes that are not UTF-8 continuation bytes (10xxxxxx) are counted, so each character
  // counts once. "vii°" is 5 bytes, since ° takes two, but counts as 4, and padding to 12 adds 8
  // spaces.
  for (unsigned char byte : text)
    if ((byte & 0xC0) != 0x80) ++characters;
  std::string out(text);
  // Text at or over the width is kept whole, not cut, so a long symbol pushes the later columns
  // right.
  if (characters < width) out.append(width - characters, ' ');
  return out;
}

}  // namespace

void printAnalysisTable(std::ostream& out, const Progression& progression, const Key& key,
                        Accidentals accidentals) {
  // The header widths match the row widths below, so the headings sit over their columns.
  out << padded("#", 4) << padded("Chord", 14) << padded("Roman", 12) << padded("Role", 22)
      << padded("Complexity", 13) << "Notes\n";
  for (size_t i = 0; i < progression.size(); ++i) {
    const Chord& chord = progression[i];
    // Positions are printed counting from 1.
    out << padded(std::to_string(i + 1), 4) << padded(chordSymbol(chord, accidentals), 14)
        << padded(romanNumeral(chord, key.root), 12)
        << padded(roleOf(chord, key.mode, key.root), 22)
        << padded(complexityName(complexityOf(chord.type)), 13) << formatNotes(chord, accidentals)
        << "\n";
  }
}

}  // namespace zandiro::cli
