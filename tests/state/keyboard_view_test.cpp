/*
 * Tests the derived keyboard view. pianoViewOf combines the workbench state with an optional
 * playing index to choose which chord's notes the piano shows. The helpers beside it count hidden
 * and pinned notes, word the tooltips, and decide whether extraction is offered. The fixture
 * builds a progression of three chords with ids c, g and f, and each test changes the selection,
 * the editing fields or the chords themselves.
 */
#include "state/keyboard_view.h"

#include <gtest/gtest.h>

#include "engine/chord_notes.h"
#include "store_test_support.h"

namespace zandiro {
namespace {

using namespace store_test;

class PianoViewTest : public ::testing::Test {
 protected:
  PianoViewTest() {
    state.progression = {chordOf("c", 0, "Major"), chordOf("g", 7, "Major"),
                         chordOf("f", 5, "Major")};
  }
  WorkbenchState state;
};

TEST_F(PianoViewTest, ShowsTheSelectedChordOrNothing) {
  state.selected = {1};
  PianoView view = pianoViewOf(state, std::nullopt);
  EXPECT_TRUE(view.drawn);
  EXPECT_EQ(view.shownChord->id, "g");
  EXPECT_EQ(view.notes, notesOf(state.progression[1]));

  // With two chords selected the keyboard is still drawn but empty, while an empty selection draws
  // no keyboard at all.
  state.selected = {0, 2};
  view = pianoViewOf(state, std::nullopt);
  EXPECT_TRUE(view.drawn) << "an empty keyboard";
  EXPECT_FALSE(view.shownChord.has_value());
  EXPECT_TRUE(view.notes.empty());

  state.selected = {};
  EXPECT_FALSE(pianoViewOf(state, std::nullopt).drawn);
}

TEST_F(PianoViewTest, FollowsPlaybackExceptWhileEditingNotes) {
  state.selected = {0};
  // The playing index 2 overrides the selection of chord 0.
  PianoView view = pianoViewOf(state, 2);
  EXPECT_EQ(view.shownChord->id, "f");
  EXPECT_EQ(view.notes, notesOf(state.progression[2]));

  state.selected = {0, 1};
  EXPECT_EQ(pianoViewOf(state, 2).shownChord->id, "f") << "playing wins over several selected";
  EXPECT_FALSE(pianoViewOf(state, std::nullopt).shownChord.has_value());

  state.selected = {0};
  state.isEditing = true;
  state.editingNotes = {61, 65, 68};
  // While editing with non-empty editingNotes those notes are shown; once they are cleared, the
  // playing chord's notes return.
  view = pianoViewOf(state, 2);
  EXPECT_EQ(view.notes, state.editingNotes);
  EXPECT_EQ(view.shownChord->id, "f") << "its colour stays the playing chord's";

  state.editingNotes.clear();
  EXPECT_EQ(pianoViewOf(state, 2).notes, notesOf(state.progression[2]));
}

TEST_F(PianoViewTest, CountsNotesBeyondTheKeyboard) {
  Chord wide = state.progression[0];
  // With these six notes, 23 lies below the shown range and 96 and 100 above it, so 24 and 95 fall
  // inside.
  wide.customNotes = std::vector<int>{23, 24, 60, 95, 96, 100};
  state.progression[0] = wide;
  state.selected = {0};
  const PianoView view = pianoViewOf(state, std::nullopt);
  EXPECT_EQ(view.hiddenBelow, 1);
  EXPECT_EQ(view.hiddenAbove, 2);
  // The second argument picks below (true) or above, and the count picks singular or plural
  // wording.
  EXPECT_EQ(hiddenNotesTooltip(1, true),
            "Hidden Notes — 1 chord note is below the shown range, but the full chord still plays");
  EXPECT_EQ(
      hiddenNotesTooltip(2, false),
      "Hidden Notes — 2 chord notes are above the shown range, but the full chord still plays");
}

TEST_F(PianoViewTest, PinnedChordsBypassThePerformanceVoicing) {
  EXPECT_EQ(pinnedChordCount(state), 0);
  EXPECT_EQ(performanceVoicingTooltip(0),
            "Performance Voicing — How chords are spread across the keyboard, applied to all "
            "chords");
  // A chord counts as pinned when isCustomVoicing is set or when customNotes are given, so these
  // two changes give a count of 2.
  state.progression[1].isCustomVoicing = true;
  state.progression[2].customNotes = std::vector<int>{60};
  EXPECT_EQ(pinnedChordCount(state), 2);
  EXPECT_EQ(performanceVoicingTooltip(1),
            "Voicing Bypassed — 1 chord is pinned to a card voicing and ignore the global "
            "Performance Voicing");
  EXPECT_EQ(performanceVoicingTooltip(3),
            "Voicing Bypassed — 3 chords are pinned to a card voicing and ignore the global "
            "Performance Voicing");
}

TEST_F(PianoViewTest, ExtractNeedsOneChordWithSomethingOfItsOwn) {
  state.selected = {0, 1};
  EXPECT_EQ(extractAvailability(state), ExtractAvailability::NotOneChord);
  state.selected = {0};
  EXPECT_EQ(extractAvailability(state), ExtractAvailability::NothingToExtract);
  state.progression[0].stretch = 1.0;
  // A stretch of exactly 1.0 still leaves nothing to extract, while 1.4 or any added intervals
  // make extraction available.
  EXPECT_EQ(extractAvailability(state), ExtractAvailability::NothingToExtract);
  state.progression[0].stretch = 1.4;
  EXPECT_EQ(extractAvailability(state), ExtractAvailability::Available);
  state.progression[0].stretch.reset();
  state.progression[0].addedIntervals = std::vector<int>{14};
  EXPECT_EQ(extractAvailability(state), ExtractAvailability::Available);
}

}  // namespace
}  // namespace zandiro
