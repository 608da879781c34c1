#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "model/chord.h"
#include "theory/music_types.h"

namespace zandiro {

// How black keys are written: "C#" or "Db".
enum class Accidentals { Sharp, Flat };

// Note names indexed by pitch class. Accidentals are always ASCII "#" and "b".
inline constexpr std::array<std::string_view, 12> kSharpNoteNames{
    "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
inline constexpr std::array<std::string_view, 12> kFlatNoteNames{"C",  "Db", "D",  "Eb", "E",  "F",
                                                                 "Gb", "G",  "Ab", "A",  "Bb", "B"};

// A lower-case spelling that the text parsers accept.
struct NoteLetter {
  std::string_view spelling;
  int pitchClass;
};

// Exactly these spellings: no e#, fb, cb or b#.
inline constexpr std::array<NoteLetter, 17> kNoteLetterMap{{
    {"c", 0},
    {"c#", 1},
    {"db", 1},
    {"d", 2},
    {"d#", 3},
    {"eb", 3},
    {"e", 4},
    {"f", 5},
    {"f#", 6},
    {"gb", 6},
    {"g", 7},
    {"g#", 8},
    {"ab", 8},
    {"a", 9},
    {"a#", 10},
    {"bb", 10},
    {"b", 11},
}};

// The name of a pitch class; any integer is reduced to 0..11 first.
std::string_view pitchName(int pitchClass, Accidentals a = Accidentals::Sharp);

// Name plus octave number, middle C (60) being "C4": 0 is "C-1", 61 is "C#4" or "Db4".
std::string noteName(int midiNote, Accidentals a = Accidentals::Sharp);

// The pitch class of a lower-case spelling from kNoteLetterMap; none for anything else.
std::optional<int> noteLetterPitchClass(std::string_view lowerCaseSpelling);

// A note name as written at the start of a text: a letter a-g in either case
// and at most two accidentals of one direction, ASCII ("b", "#") or the
// music signs ("♭", "♯", "𝄫", "𝄪"). Cb is B, E# is F, Bbb is A.
struct SpelledNote {
  int semitonesFromC;  // the letter's place plus the accidentals, -2..13: Cb is -1
  int pitchClass;      // 0..11
  std::size_t length;  // bytes taken
};

// The longest note name `text` begins with; none when it begins with no letter a-g.
std::optional<SpelledNote> leadingSpelledNote(std::string_view text);

// Whether a key is customarily written with flats (F major, C minor, ...).
bool prefersFlats(int keyRoot, Mode mode);

}  // namespace zandiro
