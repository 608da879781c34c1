/*
 * Checks the two clipboard texts of a progression: chord symbols in the asked spelling joined by
 * spaces, and Roman numerals relative to a key root joined by " - ".
 */
#include "state/clipboard_text.h"

#include <gtest/gtest.h>

#include "store_test_support.h"

namespace zandiro {
namespace {

using store_test::chordOf;

TEST(ClipboardTextTest, SymbolsAreSpelledAsAskedAndSeparatedBySpaces) {
  // Root 10 in first inversion prints as a slash chord over D, its third.
  Chord slash = chordOf("", 10, "7");
  slash.inversion = 1;
  const Progression chords{chordOf("", 0, "Major"), chordOf("", 9, "m7"), slash,
                           chordOf("", 3, "Rest")};
  EXPECT_EQ(chordSymbolsText(chords, Accidentals::Flat), "C Am7 Bb7/D Rest");
  EXPECT_EQ(chordSymbolsText(chords, Accidentals::Sharp), "C Am7 A#7/D Rest");
  EXPECT_EQ(chordSymbolsText({}, Accidentals::Sharp), "");
}

TEST(ClipboardTextTest, NumeralsAreRelativeToTheKeyRootAndSeparatedByDashes) {
  const Progression chords{chordOf("", 7, "Major"), chordOf("", 4, "Minor"),
                           chordOf("", 0, "Major"), chordOf("", 2, "Major")};
  // With key root 7, roots 7, 4, 0 and 2 are I, vi, IV and V; the minor chord gets a lowercase
  // numeral.
  EXPECT_EQ(romanNumeralsText(chords, 7), "I - vi - IV - V");
  EXPECT_EQ(romanNumeralsText({chordOf("", 0, "Major")}, 0), "I");
}

}  // namespace
}  // namespace zandiro
