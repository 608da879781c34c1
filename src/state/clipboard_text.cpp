/*
 * Joins each chord's symbol or roman numeral into one clipboard line; the separator goes before
 * every item but the first, so an empty progression gives an empty text.
 */
#include "state/clipboard_text.h"

#include "theory/chord_symbol.h"
#include "theory/roman_numeral.h"

namespace zandiro {

std::string chordSymbolsText(const Progression& chords, Accidentals accidentals) {
  std::string text;
  for (size_t k = 0; k < chords.size(); ++k) {
    if (k > 0) text += ' ';
    text += chordSymbol(chords[k], accidentals);
  }
  return text;
}

std::string romanNumeralsText(const Progression& chords, int keyRoot) {
  std::string text;
  for (size_t k = 0; k < chords.size(); ++k) {
    if (k > 0) text += " - ";
    text += romanNumeral(chords[k], keyRoot);
  }
  return text;
}

}  // namespace zandiro
