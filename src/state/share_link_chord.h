#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/chord_notes.h"

namespace zandiro {

// The pieces of the share-link text that chord items, the header and the
// extra items have in common.

// The parts between separators, empty ones included: "a..b" gives "a", "", "b".
std::vector<std::string_view> splitAt(std::string_view text, char separator);

// A plain decimal number ("12", "-3", "2.5", "1e3"); none for anything else,
// the empty text and infinities included.
std::optional<double> readLinkNumber(std::string_view text);

// The nearest whole number (halves up), written in plain decimal whatever its size.
std::string wholeNumberText(double value);

// The voicing code: 0-8 the built-in styles in menu order, 9 + k the k-th
// preset name, 0 for any other name.
int voicingIndex(std::string_view voicing, std::span<const std::string> presetNames);
// The name a code stands for: a preset from 9 on, else a built-in style;
// "Close" for a code that names nothing, or none.
std::string voicingAtIndex(std::optional<double> index, std::span<const std::string> presetNames);

// One chord item: "root.type.octave.inversion.voicing.halfBeats", then the
// tails ".n" custom notes, ".a" added intervals, ".s" stretch x 100 and ".c1"
// for a card voicing. Lists are joined by "!".
std::string encodeChordItem(const Chord& chord, std::span<const std::string> presetNames);

// The chord an item describes, repaired like a stored chord and with a fresh
// id; none when the item has fewer than six parts or a required number is
// missing. Unknown tails and empty tails are ignored.
std::optional<Chord> decodeChordItem(std::string_view item,
                                     std::span<const std::string> presetNames);

}  // namespace zandiro
