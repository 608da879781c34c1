/*
 * Tests History, the undo and redo list of workbench snapshots. record compares a snapshot taken
 * before a change with the state after it, and keeps a step only when a history field differs or
 * the lists were written. undo and redo copy the history fields back, set an "[Undone]" or
 * "[Redone]" status, clear the suggestions place, and repair the selection and the loop range to
 * fit the restored progression. stateWith and change build and record states as the store does,
 * and the last tests show the same rules through Store actions.
 */
#include "state/history.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "state/loop_follow.h"
#include "state/store.h"
#include "store_test_support.h"

namespace zandiro {
namespace {

using store_test::chordsOfLengths;
using store_test::fakeServices;

// A state with the given chord lengths and status, as the store would hold it.
WorkbenchState stateWith(const std::vector<int>& beats, std::string lastAction) {
  WorkbenchState s;
  s.progression = chordsOfLengths(beats);
  // Lock lists are sized to the progression, as the store keeps them.
  s.locked.assign(beats.size(), false);
  s.lengthLocked.assign(beats.size(), false);
  s.lastAction = std::move(lastAction);
  return s;
}

// Records the change from `state` to `after` and moves on to it.
void change(History& history, WorkbenchState& state, WorkbenchState after,
            bool listsWritten = true) {
  // The snapshot must be taken before state is replaced; record then compares it with the new
  // state.
  history.record(snapshotOf(state), after, listsWritten);
  state = std::move(after);
}

TEST(HistoryTest, WrittenListsCountAsChangedEvenWithEqualContent) {
  History history;
  const WorkbenchState state = stateWith({4, 4}, "Added chord");
  // Before and after are identical; only listsWritten makes this step count.
  history.record(snapshotOf(state), state, /*listsWritten=*/true);
  EXPECT_TRUE(history.canUndo());
}

TEST(HistoryTest, OtherFieldsCountOnlyWhenTheirValueDiffers) {
  History history;
  WorkbenchState state = stateWith({4, 4}, "Added chord");
  WorkbenchState outside = state;
  // bpm, lockKey and the selection lie outside the history, so changing all three records nothing.
  outside.bpm = 140;
  outside.lockKey = true;
  outside.selected = {1};
  history.record(snapshotOf(state), outside, false);
  EXPECT_FALSE(history.canUndo()) << "fields outside the history record nothing";

  for (auto edit : std::vector<void (*)(WorkbenchState&)>{
           [](WorkbenchState& s) { s.mood = Mode::Minor; }, [](WorkbenchState& s) { s.anchor = 7; },
           [](WorkbenchState& s) { s.complexity = Complexity::Sevenths; },
           [](WorkbenchState& s) { s.voicing = "Drop 2"; },
           [](WorkbenchState& s) { s.lastAction = "Locked key"; },
           [](WorkbenchState& s) { s.arpMode = ArpMode::Up; },
           [](WorkbenchState& s) { s.arpRate = ArpRate::Sixteenth; },
           [](WorkbenchState& s) { s.arpTriplet = true; },
           [](WorkbenchState& s) { s.arpDotted = true; },
           [](WorkbenchState& s) { s.arpRetrigger = false; }}) {
    // A fresh History per edit shows that any one of these fields alone records a step.
    History fresh;
    WorkbenchState after = state;
    edit(after);
    fresh.record(snapshotOf(state), after, false);
    EXPECT_TRUE(fresh.canUndo());
  }
}

TEST(HistoryTest, UndoAndRedoRestoreTheFieldsAndReportTheStatus) {
  History history;
  WorkbenchState state = stateWith({4, 4, 4, 4, 4}, "Added chord");
  WorkbenchState deleted = stateWith({4, 4, 4, 4}, "Deleted chord");
  deleted.arpMode = ArpMode::Stack;
  deleted.bpm = 90;
  change(history, state, deleted);

  ASSERT_TRUE(history.undo(state));
  EXPECT_EQ(state.progression.size(), 5u);
  EXPECT_EQ(state.arpMode, ArpMode::Off);
  EXPECT_EQ(state.bpm, 90) << "tempo is not part of the history";
  EXPECT_EQ(state.lastAction, "Added chord");
  // lastAction returns to the earlier text, and the override shows it prefixed with "[Undone] ".
  EXPECT_EQ(state.lastActionOverride, "[Undone] Added chord");
  EXPECT_FALSE(history.canUndo());
  EXPECT_TRUE(history.canRedo());

  ASSERT_TRUE(history.redo(state));
  EXPECT_EQ(state.progression.size(), 4u);
  EXPECT_EQ(state.arpMode, ArpMode::Stack);
  EXPECT_EQ(state.lastActionOverride, "[Redone] Deleted chord");
  // Redo past the newest step returns false.
  EXPECT_FALSE(history.redo(state));
}

TEST(HistoryTest, NothingToStepToLeavesTheStateAlone) {
  History history;
  WorkbenchState state = stateWith({4}, "Added chord");
  state.lastActionOverride = "Copied chord";
  EXPECT_FALSE(history.undo(state));
  EXPECT_FALSE(history.redo(state));
  // A step that cannot happen leaves the override untouched.
  EXPECT_EQ(state.lastActionOverride, "Copied chord");
}

TEST(HistoryTest, KeepsTheLastHundredSteps) {
  History history;
  WorkbenchState state = stateWith({4}, "step 0");
  // 101 changes make 101 steps; the oldest, from step 0 to step 1, is dropped, so only 100 undo
  // and the state stops at step 1.
  for (int k = 1; k <= 101; ++k)
    change(history, state, stateWith({4}, "step " + std::to_string(k)));

  int undone = 0;
  while (history.undo(state)) ++undone;
  EXPECT_EQ(undone, 100);
  EXPECT_EQ(state.lastAction, "step 1") << "the step back to step 0 was dropped";
}

TEST(HistoryTest, ARecordedChangeEmptiesTheRedoListAndAnUnrecordedOneKeepsIt) {
  History history;
  WorkbenchState state = stateWith({4}, "one");
  change(history, state, stateWith({4, 4}, "two"));
  change(history, state, stateWith({4, 4, 4}, "three"));
  history.undo(state);

  WorkbenchState tempo = state;
  tempo.bpm = 120;
  // A change of bpm alone with no lists written records nothing, so the redo entry survives; the
  // recorded change below clears it.
  change(history, state, tempo, false);
  EXPECT_TRUE(history.canRedo());

  change(history, state, stateWith({4}, "four"));
  EXPECT_FALSE(history.canRedo());
}

TEST(HistoryTest, RepairsTheSelectionToFitTheRestoredProgression) {
  struct Case {
    const char* name;
    size_t restoredChords;
    std::vector<int> selected;
    std::optional<int> lastSingle;
    std::vector<int> expectedSelected;
    std::optional<int> expectedLastSingle;
  };
  // With 4 restored chords: index 4 becomes the new last, 3; index 5 is dropped leaving 1; an
  // all-invalid selection falls back to a still-valid lastSingle 2.
  const std::vector<Case> cases{
      {"a removed chord gives way to the new last", 4, {4}, 4, {3}, 3},
      {"indices past the end are dropped", 4, {1, 5}, 5, {1}, 1},
      {"the last single selection takes over", 4, {6}, 2, {2}, 2},
      {"a valid selection stays", 4, {2, 0}, 0, {2, 0}, 0},
      {"no chords, no selection", 0, {0}, 0, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    History history;
    // Undo goes from seven chords back to restoredChords; the selection is set after the change so
    // undo has to repair it.
    WorkbenchState state = stateWith(std::vector<int>(c.restoredChords, 4), "before");
    change(history, state, stateWith({4, 4, 4, 4, 4, 4, 4}, "after"));
    state.selected = c.selected;
    state.lastSingleSelected = c.lastSingle;
    // Undo clears suggestionsIndex in every case.
    state.suggestionsIndex = SuggestionsPlace{1};
    history.undo(state);
    EXPECT_EQ(state.selected, c.expectedSelected) << c.name;
    EXPECT_EQ(state.lastSingleSelected, c.expectedLastSingle) << c.name;
    EXPECT_FALSE(state.suggestionsIndex) << c.name;
  }
}

TEST(HistoryTest, RepairsTheLoopToFitTheRestoredProgression) {
  struct Case {
    const char* name;
    std::vector<int> restoredBeats;
    LoopRange loop;  // over the current 20 beats
    LoopRange expected;
  };
  // From 20 beats: a loop ending at 20 moves to the restored end, 12 or 24; an inner end is cut to
  // 8; a loop wholly past 8 becomes the last beat, 7 to 8.
  const std::vector<Case> cases{
      {"a loop to the end stays at the end", {4, 4, 4}, {4, 20}, {4, 12}},
      {"a loop to the end follows a longer restore", {8, 8, 8}, {0, 20}, {0, 24}},
      {"a loop inside is limited to the restored length", {4, 4}, {2, 14}, {2, 8}},
      {"a loop past the restored end keeps one beat", {4, 4}, {16, 18}, {7, 8}},
      {"no beats, no loop", {}, {4, 8}, {0, 0}},
  };
  for (const Case& c : cases) {
    History history;
    WorkbenchState state = stateWith(c.restoredBeats, "before");
    change(history, state, stateWith({4, 4, 4, 4, 4}, "after"));
    state.loopStart = c.loop.start;
    state.loopEnd = c.loop.end;
    history.undo(state);
    EXPECT_EQ((LoopRange{state.loopStart, state.loopEnd}), c.expected) << c.name;
  }
}

// The same rules seen through the store's actions.

TEST(HistoryTest, UndoingAnAddedChordSelectsTheNewLastChord) {
  Store store(fakeServices());
  // The store starts with four chords; addChord selects the new fifth, index 4.
  store.addChord();
  ASSERT_EQ(store.state().selected, std::vector<int>{4});
  store.undo();
  EXPECT_EQ(store.state().progression.size(), 4u);
  EXPECT_EQ(store.state().selected, std::vector<int>{3});
  EXPECT_EQ(store.state().lastSingleSelected, 3);
  // The status names the action before addChord, that of the starting progression.
  EXPECT_EQ(store.statusText(), "[Undone] Generated a new progression");
}

TEST(HistoryTest, UndoKeepsAWholeLoopWholeAndLimitsAnInnerOne) {
  Store store(fakeServices());
  store.addChord();
  ASSERT_EQ(store.state().loopEnd, 20);
  store.undo();
  EXPECT_EQ(store.state().loopStart, 0);
  EXPECT_EQ(store.state().loopEnd, 16);

  store.redo();
  // Loop 17 to 19 lies past the restored 16 beats, so undo keeps only the last beat, 15 to 16.
  store.setLoopRange(17, 19);
  store.undo();
  EXPECT_EQ(store.state().loopStart, 15);
  EXPECT_EQ(store.state().loopEnd, 16);
}

TEST(HistoryTest, UndoingAKeyAutoLockRestoresTheKeyButNotTheLock) {
  Store store(fakeServices());
  store.setProgression({store_test::chordOf("a", 9, "Minor"), store_test::chordOf("b", 2, "Minor"),
                        store_test::chordOf("c", 4, "Major"),
                        store_test::chordOf("d", 9, "Minor")});
  // The arp change is its own step; addChord on this progression then also locks the key to anchor
  // 9, minor.
  store.setArpMode(ArpMode::Up);
  store.addChord();
  ASSERT_TRUE(store.state().lockKey);
  ASSERT_EQ(store.state().anchor, 9);
  ASSERT_EQ(store.state().mood, Mode::Minor);

  store.undo();
  EXPECT_EQ(store.state().anchor, 0);
  EXPECT_EQ(store.state().mood, Mode::Major);
  // Undo brings the key back to C major but lockKey stays on, since it lies outside the history.
  EXPECT_TRUE(store.state().lockKey);
  EXPECT_EQ(store.state().arpMode, ArpMode::Up);

  store.undo();
  EXPECT_EQ(store.state().arpMode, ArpMode::Off);
  EXPECT_EQ(store.statusText(), "[Undone] Loaded progression");
}

TEST(HistoryTest, UndoAndRedoTellTheObserversOnlyWhenTheyStep) {
  Store store(fakeServices());
  int calls = 0;
  // Undo and redo with no steps notify nothing; the complexity change, its undo and its redo
  // notify once each, three in all.
  const Subscription subscription = store.subscribe([&] { ++calls; });
  store.undo();
  store.redo();
  EXPECT_EQ(calls, 0);
  store.setComplexity(Complexity::Sevenths);
  store.undo();
  store.redo();
  EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace zandiro
