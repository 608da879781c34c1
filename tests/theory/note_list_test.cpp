/*
 * Exercises parseNoteList, which turns text of note names or MIDI numbers into a vector of note
 * numbers, or gives an empty optional when any token is unreadable. One test lists accepted texts
 * with their expected notes. Another lists texts that must be refused, and the last checks that
 * very long input is read or refused as a whole.
 */
#include "theory/note_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zandiro {
namespace {

// defaultOctave applies to names written without an octave digit: "c e g" gives 60 64 67 at octave
// 4 and 48 52 55 at octave 3.
struct ReadCase {
  const char* text;
  int defaultOctave;
  std::vector<int> notes;
};

TEST(NoteListTest, ReadsNamesNumbersAndSeparators) {
  // In "0 127 g9 c-1", g9 reads as 127 and the hyphen splits "c-1" into c at octave 4 (60) and the
  // number 1. Text made only of separators reads as an empty list, while empty or blank text is
  // refused below.
  const ReadCase cases[] = {
      {"C4 E4 G4", 4, {60, 64, 67}},
      {"60 64 67", 4, {60, 64, 67}},
      {"c e g", 4, {60, 64, 67}},
      {"c e g", 3, {48, 52, 55}},
      {"  C4,,E4;  G4  ", 4, {60, 64, 67}},
      {"C4 G4 E5", 4, {60, 67, 76}},
      // A hyphen separates notes: C in the default octave, then MIDI note 1.
      {"C-1", 4, {60, 1}},
      {"Bb3 A#3 bb3 BB3", 4, {58, 58, 58, 58}},
      {"b", 4, {71}},
      {"db4 C#4", 4, {61, 61}},
      {"C4 C4 C4", 4, {60, 60, 60}},  // repeats kept, order kept
      {"G4 C4", 4, {67, 60}},
      {"0 127 g9 c-1", 4, {0, 127, 127, 60, 1}},
      {"C4\tE4\nG4", 4, {60, 64, 67}},
      {"C4\xC2\xA0"
       "E4",
       4,
       {60, 64}},  // a no-break space pasted between
      {",,;--", 4, {}},
  };
  for (const ReadCase& c : cases) {
    const auto read = parseNoteList(c.text, c.defaultOctave);
    ASSERT_TRUE(read.has_value()) << c.text;
    EXPECT_EQ(*read, c.notes) << c.text;
  }
}

TEST(NoteListTest, OneBadTokenSpoilsTheWholeText) {
  const char* const rejected[] = {
      "",
      "   ",
      "E#4",
      "C4 E#4 G4",
      "128",
      "C4 128",
      "fb3",
      "cb",
      "c10",
      "h4",
      "C4x",
      "4C",
      "c#b4",
      "C4 \x01",
      "C♯4",
      "B♭3",
      "1e2",
      "99999999999999999999",
      "c99999999999",
      "+60",
      "C4/E4",
      "\xff\xfe",
  };
  // parseNoteList is called here without an octave, so its default argument applies.
  for (const char* text : rejected) EXPECT_FALSE(parseNoteList(text).has_value()) << text;
}

// The text is built from whole "C4 E4 G4 " groups, so an accepted read must hold a multiple of
// three notes. Appending one bad token to that same text must turn the whole result into nullopt.
TEST(NoteListTest, AMegabyteOfTextIsReadOrRefusedWhole) {
  std::string notes;
  while (notes.size() < 1'000'000) notes += "C4 E4 G4 ";
  const auto read = parseNoteList(notes);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->size() % 3, 0u);

  std::string garbage(1'000'000, '\x07');
  EXPECT_FALSE(parseNoteList(garbage).has_value());
  notes += "E#4";
  EXPECT_FALSE(parseNoteList(notes).has_value());
}

}  // namespace
}  // namespace zandiro
