/*
 * Tests the pitch and note naming helpers. These are pitchName and noteName in sharp and flat
 * spellings, the spelling-to-pitch-class map, and prefersFlats, which picks a spelling for a key
 * root and mode. The helpers are checked against each other: every map entry must read back to its
 * own pitch class and must equal a lowercased entry of the sharp or flat name table.
 */
#include "theory/note_names.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace zandiro {
namespace {

// Lowercases byte by byte. The cast to unsigned char keeps std::tolower defined for bytes above
// 127.
std::string lowerCased(std::string_view text) {
  std::string result(text);
  for (char& ch : result) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return result;
}

// Pitch classes are reduced modulo 12 with negatives wrapped upward, so -1 names B and 24 names C.
// Without a spelling argument, pitchName gives the sharp form.
TEST(NoteNamesTest, PitchNamesInBothSpellingsReduceAnyInteger) {
  EXPECT_EQ(pitchName(1), "C#");
  EXPECT_EQ(pitchName(1, Accidentals::Flat), "Db");
  EXPECT_EQ(pitchName(10, Accidentals::Flat), "Bb");
  EXPECT_EQ(pitchName(4, Accidentals::Flat), "E");
  EXPECT_EQ(pitchName(-1), "B");
  EXPECT_EQ(pitchName(24), "C");
}

// The octave number is the floor of note / 12 minus 1: 60 is C4, 0 is C-1, and -1 falls into
// octave -2 as B.
TEST(NoteNamesTest, NoteNamesCarryTheOctaveNumber) {
  struct Case {
    int note;
    Accidentals accidentals;
    const char* name;
  };
  const Case cases[] = {
      {60, Accidentals::Sharp, "C4"},  {48, Accidentals::Sharp, "C3"},
      {59, Accidentals::Sharp, "B3"},  {0, Accidentals::Sharp, "C-1"},
      {11, Accidentals::Flat, "B-1"},  {127, Accidentals::Sharp, "G9"},
      {61, Accidentals::Sharp, "C#4"}, {61, Accidentals::Flat, "Db4"},
      {-1, Accidentals::Sharp, "B-2"},
  };
  for (const Case& c : cases) EXPECT_EQ(noteName(c.note, c.accidentals), c.name) << c.note;
}

// The map holds only lowercase spellings, so "C" and "Db" miss. Spellings absent from both name
// tables, such as e#, fb, cb and b#, are refused, which matches the E#4, fb3 and cb rejections in
// the note list tests.
TEST(NoteNamesTest, NoteLetterMapKnowsExactlyTheSeventeenSpellings) {
  EXPECT_EQ(kNoteLetterMap.size(), 17u);
  for (const NoteLetter& letter : kNoteLetterMap) {
    EXPECT_EQ(noteLetterPitchClass(letter.spelling), letter.pitchClass) << letter.spelling;
    // Every accepted spelling is one of the two written names of its pitch class.
    const bool written = lowerCased(kSharpNoteNames[letter.pitchClass]) == letter.spelling ||
                         lowerCased(kFlatNoteNames[letter.pitchClass]) == letter.spelling;
    EXPECT_TRUE(written) << letter.spelling;
  }
  EXPECT_EQ(noteLetterPitchClass("db"), 1);
  EXPECT_EQ(noteLetterPitchClass("g#"), 8);
  EXPECT_EQ(noteLetterPitchClass("bb"), 10);
  for (const char* unknown : {"e#", "fb", "cb", "b#", "C", "Db", "h", "", "c##"})
    EXPECT_EQ(noteLetterPitchClass(unknown), std::nullopt) << unknown;
}

// flatMajor marks roots 1, 3, 5, 6, 8 and 10, and flatMinor marks roots 0, 2, 3, 5, 7 and 10. Root
// 6 therefore prefers flats in major but sharps in minor.
TEST(NoteNamesTest, PrefersFlatsForTheFlatKeysOfEachMode) {
  const std::array<bool, 12> flatMajor{false, true,  false, true,  false, true,
                                       true,  false, true,  false, true,  false};
  const std::array<bool, 12> flatMinor{true,  false, true,  true,  false, true,
                                       false, true,  false, false, true,  false};
  for (int root = 0; root < 12; ++root) {
    EXPECT_EQ(prefersFlats(root, Mode::Major), flatMajor[root]) << "major root " << root;
    EXPECT_EQ(prefersFlats(root, Mode::Minor), flatMinor[root]) << "minor root " << root;
  }
  EXPECT_TRUE(prefersFlats(5, Mode::Major));   // F major
  EXPECT_FALSE(prefersFlats(9, Mode::Minor));  // A minor
  EXPECT_TRUE(prefersFlats(0, Mode::Minor));   // C minor
}

}  // namespace
}  // namespace zandiro
