#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "theory/roman_numeral.h"

namespace zandiro {

struct NumeralSpelling {
  std::string_view numeral;
  int semitones;
};

// Enharmonic spellings a user may type besides the twelve degree numerals.
inline constexpr std::array<NumeralSpelling, 6> kExtraNumeralSpellings{{
    {"bI", 11},
    {"#I", 1},
    {"bIV", 4},
    {"#V", 8},
    {"#VI", 10},
    {"#VII", 0},
}};

// Semitones above the key root of an upper-case numeral with its accidental:
// "bVII" is 10, "#I" is 1; none for spellings such as "bV", "#II" or "IX".
constexpr std::optional<int> numeralSemitones(std::string_view numeral) {
  for (int semitones = 0; semitones < static_cast<int>(kDegreeNumerals.size()); ++semitones)
    if (kDegreeNumerals[semitones] == numeral) return semitones;
  for (const NumeralSpelling& spelling : kExtraNumeralSpellings)
    if (spelling.numeral == numeral) return spelling.semitones;
  return std::nullopt;
}

}  // namespace zandiro
