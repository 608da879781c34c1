#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/chord.h"

namespace zandiro {

// Numerals indexed by semitones above the key root.
inline constexpr std::array<std::string_view, 12> kDegreeNumerals{
    "I", "bII", "II", "bIII", "III", "IV", "#IV", "V", "bVI", "VI", "bVII", "VII"};

// Qualities written after the numeral exactly as they are named.
inline constexpr auto kRomanSuffixSameAsName = std::to_array<std::string_view>({
    "5",         "4",           "maj2",          "maj3",        "maj(b5)",     "tritone",
    "m6(no3,5)", "maj6(no3,5)", "m7(no3,5)",     "maj7(no3,5)", "maj7",        "maj7sus2",
    "maj7no3",   "maj7no5",     "maj7#5",        "maj7#11",     "maj9#11",     "m(maj7)",
    "6",         "maj9",        "maj11",         "maj13",       "7sus2",       "7no3",
    "m7b9",      "dom7no5",     "7b9",           "7#9",         "9",           "7b5",
    "7#5",       "7#11",        "7b13",          "7b9b13",      "7b9#11",      "7#9#11",
    "7#9b13",    "alt",         "add9",          "add11",       "6add9",       "add(b9)",
    "add(#11)",  "sus2",        "sus4",          "7sus4",       "9sus4",       "13sus4",
    "sus2/4",    "maj7b5(no3)", "maj7sus4(no5)", "add9(no5)",   "sus2/4(no5)", "sus4(b3)",
});

struct RomanSuffix {
  std::string_view quality;
  std::string_view suffix;
};

// Qualities written after the numeral in another form; the case of the numeral
// already says minor or major, so "m" mostly goes.
inline constexpr auto kRomanSuffixOverrides = std::to_array<RomanSuffix>({
    {"min2", "m2"},         {"min3", "m3"},       {"Unison", "(unison)"}, {"m6", "6"},
    {"min7", "7"},          {"min7no5", "m7no5"}, {"min9", "9"},          {"m9", "9"},
    {"min11", "11"},        {"m11", "11"},        {"min13", "13"},        {"m13", "13"},
    {"dom7", "7"},          {"dom9", "9"},        {"dom11", "11"},        {"dom13", "13"},
    {"maj_add9", "add9"},   {"min_add9", "add9"}, {"madd9", "add9"},      {"maj_add11", "add11"},
    {"min_add11", "add11"}, {"madd11", "add11"},  {"add13", "6"},         {"maj_add13", "6"},
    {"min_add13", "6"},     {"madd13", "6"},      {"m6add9", "6add9"},    {"m(addb9)", "add(b9)"},
    {"m7b5", "7"},          {"dim7", "7"},        {"sus4_9", "sus4(9)"},
});

// What follows the numeral. Qualities in neither table get "7" (or "maj7" when
// they read major and hold a major seventh) if they hold a seventh, else nothing.
std::string romanSuffix(std::string_view quality);

// The chord's numeral relative to the key root: "I", "vi", "viiø7", "#iv°7", "bVII".
// Case follows the thirds of the quality; a Rest is "Rest".
std::string romanNumeral(const Chord& c, int keyRoot = 0);

}  // namespace zandiro
