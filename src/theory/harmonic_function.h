#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/chord.h"
#include "theory/music_types.h"

namespace zandiro {

// A chord on a degree (semitones above the key root) of a given class.
struct DegreeClass {
  int degree = 0;
  ChordClass chordClass = ChordClass::Major;
  friend bool operator==(const DegreeClass&, const DegreeClass&) = default;
};

// The function tables as musicians write them. "°" marks a diminished chord, a
// lower-case numeral a minor one. In minor, III, VI and VII sit on the flattened
// degrees, so "vii°" there is built on degree 10 like "VII".
struct FunctionNumeral {
  std::string_view numeral;
  HarmonicFunction function;
};

inline constexpr auto kMajorFunctionNumerals = std::to_array<FunctionNumeral>({
    {"I", HarmonicFunction::Tonic},
    {"iii", HarmonicFunction::Tonic},
    {"vi", HarmonicFunction::Tonic},
    {"IV", HarmonicFunction::Subdominant},
    {"ii", HarmonicFunction::Subdominant},
    {"V", HarmonicFunction::Dominant},
    {"vii°", HarmonicFunction::Dominant},
});

inline constexpr auto kMinorFunctionNumerals = std::to_array<FunctionNumeral>({
    {"i", HarmonicFunction::Tonic},
    {"III", HarmonicFunction::Tonic},
    {"iv", HarmonicFunction::Subdominant},
    {"IV", HarmonicFunction::Subdominant},
    {"ii°", HarmonicFunction::Subdominant},
    {"ii", HarmonicFunction::Subdominant},
    {"VI", HarmonicFunction::Subdominant},
    {"v", HarmonicFunction::Dominant},
    {"V", HarmonicFunction::Dominant},
    {"VII", HarmonicFunction::Dominant},
    {"vii°", HarmonicFunction::Dominant},
});

// The numerals of one function read into (degree, class) pairs, in numeral order.
// A numeral on degree 7 adds (7, Dominant) right after itself. Repeats are kept:
// the generator draws from these lists as they stand.
std::span<const DegreeClass> functionTable(Mode m, HarmonicFunction f);

// A chromatic chord that the roles name; one row per (degree, class) pair.
struct ChromaticRole {
  std::string_view name;
  DegreeClass pair;
};

inline constexpr auto kSecondaryDominants = std::to_array<ChromaticRole>({
    {"V/ii", {9, ChordClass::Major}},
    {"V/ii", {9, ChordClass::Dominant}},
    {"V/V", {2, ChordClass::Major}},
    {"V/V", {2, ChordClass::Dominant}},
    {"V/vi", {4, ChordClass::Major}},
    {"V/vi", {4, ChordClass::Dominant}},
    {"V/IV", {0, ChordClass::Dominant}},
});

inline constexpr auto kBorrowedChords = std::to_array<ChromaticRole>({
    {"Borrowed (bIII)", {3, ChordClass::Major}},
    {"Borrowed (iv)", {5, ChordClass::Minor}},
    {"Borrowed (bVI)", {8, ChordClass::Major}},
    {"Borrowed (bVII)", {10, ChordClass::Major}},
});

inline constexpr auto kChromaticSubstitutes = std::to_array<ChromaticRole>({
    {"Neapolitan (bII)", {1, ChordClass::Major}},
    {"Tritone Sub", {1, ChordClass::Dominant}},
});

// How likely each function (Tonic, Subdominant, Dominant) follows the given one.
std::array<double, 3> functionTransitions(HarmonicFunction from);

// The same, looking at the last two functions.
std::array<double, 3> functionTransitions2(HarmonicFunction beforeLast, HarmonicFunction last);

// The first function whose table holds the degree with any class; none for e.g. #IV in major.
std::optional<HarmonicFunction> functionOfDegree(int degree, Mode m);

// "Tonic", "Subdominant", "Dominant", a chromatic role such as "V/V" or
// "Borrowed (bVII)", or "Chromatic". The class is guessed from the quality's name.
std::string roleOf(const Chord& c, Mode m, int keyRoot);

}  // namespace zandiro
