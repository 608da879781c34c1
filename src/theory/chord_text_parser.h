#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "theory/chord_suffix_quality.h"
#include "theory/make_chord.h"
#include "theory/music_types.h"
#include "theory/note_names.h"

namespace zandiro {

// Reads chords from typed or pasted text, in chord symbols ("Cmaj7 Am7/G") or in
// roman numerals of a key ("ii7 V7 Imaj7"). It never reports an error: what it
// cannot read is skipped, or the result is empty or none.

// The pieces between separators: runs of white space, ",", ">" and "→".
// Empty pieces and a lone "-" are dropped: "C - G → Am" gives C, G, Am.
std::vector<std::string> splitChordTokens(std::string_view text);

// "rest", "r" or "x" in any case, around any white space.
bool isRestWord(std::string_view token);

// One chord symbol: a root name (a letter in any case with up to two flats or
// sharps of one kind, "b", "#", "♭", "♯", "𝄫" or "𝄪": Cb is B, E# is F), a quality suffix
// and an optional "/bass" that picks the inversion when it is a chord note.
// "C/E" is C major in first inversion, "C6/9" is a six-nine chord. A rest word
// gives a rest; none when the token is not a chord symbol.
std::optional<Chord> parseChordSymbol(std::string_view token);

// Roman numerals relative to the key: up to two accidentals of one kind ("b",
// "#", "♭", "♯", "𝄫", "𝄪"), the numeral, then any suffix ("bVII7", "#iv°",
// "bbVII" is the sixth degree). In a minor key a bare
// III, VI and VII mean the flat degrees. Tokens that are not numerals are skipped.
std::vector<Chord> parseRomanNumerals(std::string_view text, Mode mood, int keyRoot);

// The quality of a numeral's suffix. The case of the numeral stands for the
// third, so "ii7" is a minor seventh, "vi" minor and "IV7" a dominant seventh.
std::string romanQuality(std::string_view suffix, std::string_view numeral, int semitones,
                         Mode mood);

// A whole text: chord symbols when every token is one, else the roman numerals
// when any token is one, else the chord symbols that did parse.
std::vector<Chord> parseChordText(std::string_view text, Mode mood, int keyRoot);

// A text meant as one chord: the whole text as a chord symbol, else its first
// roman numeral; none when neither reads.
std::optional<Chord> parseSingleChord(std::string_view text, Mode mood, int keyRoot);

// How the user spelled black keys in entered chord names: tokens such as "Bb"
// and "eb7" count as flat, "F#m" as sharp; the majority wins, none on a tie.
std::optional<Accidentals> enteredAccidentals(std::span<const std::string> tokens);

}  // namespace zandiro
