/*
 * Checks the arpeggio helpers from names to notes: mode and rate names must read back exactly, a
 * rate with triplet and dotted flags must give its step length in beats, and each mode must play
 * the notes in its own order. arpNotePosition is then checked against arpOrder, so that the index
 * it picks in the unsorted input holds the note the order plays at each step, across more than two
 * cycles.
 */
#include "engine/arpeggio.h"

#include <gtest/gtest.h>

namespace zandiro {
namespace {

using Notes = std::vector<int>;

// Parsing is exact and case-sensitive: other casing, a trailing space, empty text or a fraction
// like 1/8 are refused.
TEST(Arpeggio, NamesReadBackExactlyAndNothingElse) {
  for (ArpMode m : kArpModes) EXPECT_EQ(parseArpMode(arpModeName(m)), m);
  for (ArpRate r : kArpRates) EXPECT_EQ(parseArpRate(arpRateName(r)), r);
  EXPECT_EQ(parseArpMode("UpDown"), ArpMode::UpDown);
  EXPECT_EQ(parseArpRate("16n"), ArpRate::Sixteenth);
  EXPECT_EQ(arpRateLabel(ArpRate::ThirtySecond), "1/32");
  for (std::string_view wrong : {"up", "UPDOWN", "Up ", "", "Updown"})
    EXPECT_FALSE(parseArpMode(wrong)) << wrong;
  for (std::string_view wrong : {"8N", "1/8", "64n", "", "8"})
    EXPECT_FALSE(parseArpRate(wrong)) << wrong;
}

// Base lengths halve from 2 beats; triplet multiplies by 2/3 and dotted by 3/2, e.g. a dotted
// sixteenth is 0.25 × 1.5 = 0.375.
TEST(Arpeggio, StepLengthAppliesTripletOrDotted) {
  struct Case {
    ArpRate rate;
    bool triplet;
    bool dotted;
    double beats;
  };
  const Case cases[] = {
      {ArpRate::Half, false, false, 2},
      {ArpRate::Quarter, false, false, 1},
      {ArpRate::Eighth, false, false, 0.5},
      {ArpRate::Sixteenth, false, false, 0.25},
      {ArpRate::ThirtySecond, false, false, 0.125},
      {ArpRate::Eighth, true, false, 1.0 / 3},
      {ArpRate::Quarter, false, true, 1.5},
      {ArpRate::Sixteenth, false, true, 0.375},
      {ArpRate::Quarter, true, true, 2.0 / 3},  // triplet wins
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(stepLengthBeats(c.rate, c.triplet, c.dotted), c.beats)
        << arpRateName(c.rate) << " triplet " << c.triplet << " dotted " << c.dotted;
}

TEST(Arpeggio, UnknownRateStepsInEighths) {
  // A value outside the listed rates falls back to an eighth, 0.5 beats.
  EXPECT_DOUBLE_EQ(stepLengthBeats(static_cast<ArpRate>(9), false, false), 0.5);
}

TEST(Arpeggio, OrderPerMode) {
  struct Case {
    Notes notes;
    ArpMode mode;
    Notes order;
  };
  // UpDown climbs then descends without repeating the top or bottom note, so four notes give six
  // steps and two notes only climb.
  const Case cases[] = {
      {{67, 60, 64}, ArpMode::Up, {60, 64, 67}},
      {{67, 60, 64}, ArpMode::Off, {60, 64, 67}},
      {{67, 60, 64}, ArpMode::Stack, {60, 64, 67}},
      {{60, 67, 64}, ArpMode::Down, {67, 64, 60}},
      {{60, 64, 67, 72}, ArpMode::UpDown, {60, 64, 67, 72, 67, 64}},
      {{64, 60, 67}, ArpMode::UpDown, {60, 64, 67, 64}},
      {{64, 60}, ArpMode::UpDown, {60, 64}},
      {{64, 60}, ArpMode::Down, {64, 60}},
      {{62}, ArpMode::Down, {62}},
      {{}, ArpMode::UpDown, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(arpOrder(c.notes, c.mode), c.order) << arpModeName(c.mode);
}

TEST(Arpeggio, NotePositionPicksWhatTheOrderPlaysAtEveryStep) {
  // Unsorted lists, repeated notes, and one to five notes: the step's note is
  // the order's, two cycles and more.
  const Notes lists[] = {{62},         {64, 60},         {67, 60, 64},        {72, 60, 67, 64},
                         {64, 60, 64}, {60, 60, 67, 60}, {74, 60, 71, 64, 67}};
  for (const Notes& notes : lists) {
    for (ArpMode mode : kArpModes) {
      const Notes order = arpOrder(notes, mode);
      // Steps run to twice the order's length plus three, e.g. 0 to 10 for UpDown on three notes,
      // whose order has four entries.
      for (long step = 0; step < 2 * static_cast<long>(order.size()) + 3; ++step) {
        // The position indexes the unsorted input; with repeated notes, any index holding the
        // right pitch passes.
        const size_t at = arpNotePosition(notes, mode, step);
        ASSERT_LT(at, notes.size());
        EXPECT_EQ(notes[at], order[static_cast<size_t>(step) % order.size()])
            << arpModeName(mode) << " step " << step << " of " << ::testing::PrintToString(notes);
      }
    }
  }
}

}  // namespace
}  // namespace zandiro
