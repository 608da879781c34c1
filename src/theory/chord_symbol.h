#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/chord.h"
#include "theory/note_names.h"

namespace zandiro {

struct SymbolSuffixOverride {
  std::string_view quality;
  std::string_view suffix;
};

// Qualities whose symbol suffix is not derived from their name.
inline constexpr std::array<SymbolSuffixOverride, 23> kSymbolSuffixOverrides{{
    {"Major", ""},         {"Minor", "m"},     {"Unison", "(unison)"},
    {"dom7", "7"},         {"dom9", "9"},      {"Diminished", "dim"},
    {"Augmented", "aug"},  {"m7", "m7"},       {"7", "7"},
    {"m9", "m9"},          {"9", "9"},         {"m11", "m11"},
    {"m13", "m13"},        {"min13", "min13"}, {"dom13", "13"},
    {"7b5", "7b5"},        {"7#5", "7#5"},     {"7#11", "7#11"},
    {"7b13", "7b13"},      {"alt", "alt"},     {"sus4_13", "13sus4"},
    {"sus4_9", "sus4(9)"}, {"dom11", "11"},
}};

// What follows the root name in a chord symbol: "m7" for min7, "madd9" for min_add9.
std::string symbolSuffix(std::string_view quality);

// Root name, suffix and a slash bass when the inversion puts another tone first:
// "C/E", "Bb7/F". A Rest is "Rest". Octave, voicing and custom notes never change it.
std::string chordSymbol(const Chord& c, Accidentals a = Accidentals::Sharp);

}  // namespace zandiro
