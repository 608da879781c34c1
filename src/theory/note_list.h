#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace zandiro {

// The octave a note name without one is read in, unless the caller has its own.
inline constexpr int kDefaultNoteListOctave = 4;

// Notes typed as text, in the order typed and with repeats: "C4 E4 G4",
// "60, 64; 67", "c e g". Tokens are split at every run of blanks, commas,
// semicolons and hyphens (so "C-1" is two notes), and read in lower case: a
// token of digits only is a MIDI note, any other is a note letter with an
// optional "#" or "b" and an optional octave number (`defaultOctave` when it
// has none). None for a blank text, or when any token is not a note of MIDI
// 0..127.
std::optional<std::vector<int>> parseNoteList(std::string_view text,
                                              int defaultOctave = kDefaultNoteListOctave);

}  // namespace zandiro
