#pragma once

#include <string>
#include <string_view>

namespace zandiro {

// The suffix as the quality lookups see it: lower case, without "(", ")" and
// "_", with "♭" and "♯" written "b" and "#". "(add♭9)" becomes "addb9".
std::string cleanChordSuffix(std::string_view suffix);

// The quality a chord suffix names: "m7" gives "m7", "min7" gives "min7",
// "(add9)" gives "add9", "7#5b9" gives "alt". Tried in turn: the exact aliases,
// the numbers and words the suffix carries, several altered tones, then the
// first known text it contains. "Major" when nothing is recognised. Apart from
// a capital "M" right after the root ("M7", "M"), which means major, case is lost.
std::string qualityFromSuffix(std::string_view suffix);

// Whether a suffix spells the plain major triad on purpose ("maj", "major",
// "Δ", "M") rather than being text that read as nothing.
bool namesPlainMajor(std::string_view suffix);

}  // namespace zandiro
