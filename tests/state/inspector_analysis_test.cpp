/*
 * Checks what the inspector shows for a selection in C major. analyseSelection names the selected
 * chords, their numeral, function, complexity group and notes, and selectionControls says which
 * moves and length changes apply. The two text functions give clipboard strings. Each test edits
 * the fixture's four-chord state, sets a selection through analysed or directly, and reads the
 * result; with several chords selected a field shows their shared value or "Many".
 */
#include "state/inspector_analysis.h"

#include <gtest/gtest.h>

#include "state/store.h"
#include "store_test_support.h"

namespace zandiro {
namespace {

using namespace store_test;

const Key kCMajor{0, Mode::Major};

class InspectorAnalysisTest : public ::testing::Test {
 protected:
  // C, Am, G7 and F. G7 gets 2 beats and F gets 16, which the controls test relies on (2 + 16 = 18
  // selected beats), and Am has the 4 beats that test reads for it alone.
  InspectorAnalysisTest() {
    state.progression = {chordOf("c", 0, "Major"), chordOf("am", 9, "Minor"),
                         chordOf("g7", 7, "dom7", 2), chordOf("f", 5, "Major", 16)};
    // Both lock vectors match the progression's length, with nothing locked.
    state.locked = state.lengthLocked = std::vector<bool>(4, false);
  }

  // Sets the selection and unwraps the analysis; value() throws if analyseSelection returns
  // nothing, which these tests expect only for an empty selection.
  SelectionAnalysis analysed(std::vector<int> selected) {
    state.selected = std::move(selected);
    return analyseSelection(state, kCMajor).value();
  }

  WorkbenchState state;
};

TEST_F(InspectorAnalysisTest, ASingleChordShowsItsNameNumeralFunctionAndGroup) {
  const SelectionAnalysis a = analysed({2});
  EXPECT_EQ(a.name, "G7");
  EXPECT_EQ(a.numeral, "V7");
  EXPECT_EQ(a.function, "Dominant");
  EXPECT_EQ(a.complexityGroup, "Sevenths");
  EXPECT_EQ(a.notes, "G3 B3 D4 F4");
  EXPECT_FALSE(a.approximate);
  // With nothing selected there is no analysis at all.
  EXPECT_FALSE(analyseSelection(WorkbenchState{.selected = {}}, kCMajor).has_value());
}

TEST_F(InspectorAnalysisTest, ARestCountsAsTheQualityItHadBefore) {
  // A rest is made by keeping the old quality in originalType before the type becomes "Rest"; the
  // group then comes from that remembered quality.
  Chord rest = state.progression[1];
  rest.originalType = rest.type;
  rest.type = "Rest";
  state.progression[1] = rest;
  SelectionAnalysis a = analysed({1});
  EXPECT_EQ(a.name, "Rest");
  EXPECT_EQ(a.numeral, "—");
  EXPECT_EQ(a.function, "—");
  EXPECT_EQ(a.complexityGroup, "Triads");
  EXPECT_TRUE(a.allRests);

  // A remembered seventh quality moves the rest into the Sevenths group.
  state.progression[1].originalType = "maj7";
  EXPECT_EQ(analysed({1}).complexityGroup, "Sevenths");
  state.progression[1].originalType.reset();
  EXPECT_EQ(analysed({1}).complexityGroup, "Triads") << "no remembered quality counts as Major";
  EXPECT_FALSE(analysed({0, 1}).allRests);
}

TEST_F(InspectorAnalysisTest, SeveralChordsShowTheirCommonValueOrMany) {
  SelectionAnalysis a = analysed({0, 3});
  EXPECT_EQ(a.name, "Many");
  EXPECT_EQ(a.numeral, "Many");  // I and IV
  EXPECT_EQ(a.complexityGroup, "Triads");
  EXPECT_EQ(a.notes, "—");

  state.progression[3] = chordOf("c2", 0, "Major");
  a = analysed({0, 3});
  EXPECT_EQ(a.numeral, "I");
  EXPECT_EQ(a.function, "Tonic");

  // C is a triad and G7 a seventh, so the group reads "Many".
  a = analysed({0, 2});
  EXPECT_EQ(a.complexityGroup, "Many");
}

TEST_F(InspectorAnalysisTest, HandEditedNotesAreNamedFromWhatTheySound) {
  Chord edited = state.progression[0];
  edited.customNotes = std::vector<int>{57, 60, 64};  // A C E: A minor
  state.progression[0] = edited;
  // Name, numeral and notes come from the sounded notes, not from the stored C major chord.
  SelectionAnalysis a = analysed({0});
  EXPECT_EQ(a.name, "Am");
  EXPECT_EQ(a.numeral, "vi");
  EXPECT_FALSE(a.approximate);
  EXPECT_EQ(a.notes, "A3 C4 E4");

  a = analysed({0, 1});  // both A minor now
  EXPECT_EQ(a.numeral, "vi");
}

TEST_F(InspectorAnalysisTest, ComplexityGroupsCarryTheirLongNames) {
  const std::pair<const char*, const char*> cases[] = {{"5", "Dyads & Intervals"},
                                                       {"sus4", "Suspensions & Additions"},
                                                       {"maj9", "Extensions"},
                                                       {"7#9", "Alterations"}};
  for (const auto& [quality, group] : cases) {
    state.progression[0] = chordOf("x", 0, quality);
    EXPECT_EQ(analysed({0}).complexityGroup, group) << quality;
  }
}

TEST_F(InspectorAnalysisTest, ControlsFollowTheSelection) {
  state.selected = {1};
  SelectionControls c = selectionControls(state).value();
  // Position is one-based over the progression length: index 1 of 4 reads "2/4".
  EXPECT_EQ(c.position, "2/4");
  EXPECT_TRUE(c.moveLeft);
  EXPECT_TRUE(c.moveRight);
  EXPECT_EQ(c.totalBeats, 4);

  state.selected = {0};
  EXPECT_FALSE(selectionControls(state)->moveLeft);
  state.selected = {3};
  c = selectionControls(state).value();
  EXPECT_FALSE(c.moveRight);
  EXPECT_TRUE(c.shorten);
  EXPECT_FALSE(c.lengthen) << "16 beats";

  state.selected = {2, 3};
  // Only the two selected chords are length-locked, so lengthsLocked holds; with all four selected
  // below it turns false, since chords 0 and 1 are not locked.
  state.lengthLocked = {false, false, true, true};
  c = selectionControls(state).value();
  EXPECT_EQ(c.position, "2 Selected");
  EXPECT_EQ(c.totalBeats, 18);
  EXPECT_TRUE(c.lengthen) << "the 2-beat chord can grow";
  EXPECT_TRUE(c.lengthsLocked);

  // Selection order does not matter: all four indices read as "All", and moving left is off.
  state.selected = {3, 0, 1, 2};
  c = selectionControls(state).value();
  EXPECT_EQ(c.position, "All");
  EXPECT_FALSE(c.moveLeft);
  EXPECT_FALSE(c.lengthsLocked);
}

TEST_F(InspectorAnalysisTest, ClipboardTextsFollowTheOrderOfSelection) {
  // The texts follow selection order, chord 3 before chord 0.
  state.selected = {3, 0};
  EXPECT_EQ(selectionNamesText(state, kCMajor), "F C");
  EXPECT_EQ(selectionRomansText(state, kCMajor), "IV I");

  Chord edited = state.progression[0];
  edited.customNotes = std::vector<int>{57, 60, 64};
  state.progression[0] = edited;
  state.selected = {0};
  EXPECT_EQ(selectionNamesText(state, kCMajor), "Am") << "the shown name";
  EXPECT_EQ(selectionRomansText(state, kCMajor), "I") << "the stored chord";
}

}  // namespace
}  // namespace zandiro
