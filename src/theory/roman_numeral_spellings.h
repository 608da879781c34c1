#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace zandiro {

// The seven plain numerals and the semitones of their degree in a major scale.
struct PlainNumeral {
  std::string_view numeral;
  int semitones;
};
inline constexpr std::array<PlainNumeral, 7> kPlainNumerals{
    {{"I", 0}, {"II", 2}, {"III", 4}, {"IV", 5}, {"V", 7}, {"VI", 9}, {"VII", 11}}};

// The signs that may stand before a numeral, each with its semitones; at most
// two signs of one direction are read ("bbVII", "♯IV", "𝄫VII").
struct NumeralSign {
  std::string_view spelling;
  int semitones;
};
inline constexpr std::array<NumeralSign, 6> kNumeralSigns{
    {{"𝄫", -2}, {"𝄪", 2}, {"♭", -1}, {"♯", 1}, {"b", -1}, {"#", 1}}};
inline constexpr int kMostNumeralSigns = 2;

// Semitones above the key root of an upper-case plain numeral moved by
// `accidentalSemitones`: ("VII", -1) is 10, ("I", 1) is 1, ("V", -1) is 6;
// none for anything but the seven numerals, such as "IX".
constexpr std::optional<int> numeralSemitones(std::string_view numeral, int accidentalSemitones) {
  for (const PlainNumeral& plain : kPlainNumerals)
    if (plain.numeral == numeral) return ((plain.semitones + accidentalSemitones) % 12 + 12) % 12;
  return std::nullopt;
}

}  // namespace zandiro
