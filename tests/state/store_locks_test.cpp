/*
 * Checks the Store's chord locks, length locks and loop range commands against WorkbenchState and
 * the status text. Single-chord toggles name chords counting from one and ignore indices outside
 * the progression. Selection toggles take their new value from the first selected chord and apply
 * it to every selected one. Loop commands work in beats: loopSelected spans from the start of the
 * earliest selected chord to the end of the latest, and setLoopRange rounds and clamps to the
 * progression length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/loop_follow.h"
#include "state/store.h"
#include "store_test_support.h"

namespace zandiro {
namespace {

using namespace store_test;

class StoreLocksTest : public ::testing::Test {
 protected:
  Store store{fakeServices()};

  void load(const std::vector<int>& beats) { store.setProgression(chordsOfLengths(beats)); }
  const WorkbenchState& state() const { return store.state(); }
};

TEST_F(StoreLocksTest, TogglingOneChordNamesItFromOne) {
  load({4, 4, 4});
  store.toggleLocked(1);
  EXPECT_EQ(state().locked, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(store.statusText(), "Locked chord 2");
  store.toggleLocked(1);
  EXPECT_EQ(store.statusText(), "Unlocked chord 2");

  store.toggleLengthLocked(2);
  EXPECT_EQ(state().lengthLocked, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(store.statusText(), "Locked chord length 3");
  store.toggleLengthLocked(2);
  EXPECT_EQ(store.statusText(), "Unlocked chord length 3");

  // Index 3 of three chords and index -1 are out of range, and neither changes the status.
  store.toggleLocked(3);
  store.toggleLengthLocked(-1);
  EXPECT_EQ(store.statusText(), "Unlocked chord length 3") << "no chord there, nothing happens";
}

TEST_F(StoreLocksTest, SelectedLocksFollowThePrimaryChord) {
  load({4, 4, 4, 4});
  store.setLocked({false, false, false, true});
  // Chord 1 is listed first and is unlocked, so both chords become locked, even though chord 3
  // already was.
  store.select(std::vector<int>{1, 3});
  store.toggleSelectedLocks();
  EXPECT_EQ(state().locked, (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(store.statusText(), "Locked 2 chords");
  // Chord 1 is now locked, so both chords unlock.
  store.toggleSelectedLocks();
  EXPECT_EQ(state().locked, (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(store.statusText(), "Unlocked 2 chords");

  store.select(3);
  store.toggleSelectedLocks();
  EXPECT_EQ(store.statusText(), "Locked 1 chord");
}

TEST_F(StoreLocksTest, SelectedLengthLocksFollowThePrimaryChord) {
  load({4, 4, 4});
  store.setLengthLocked({false, true, false});
  // Chord 1 leads and is length-locked, so both chords lose their length lock.
  store.select(std::vector<int>{1, 2});
  store.toggleLengthLockedSelected();
  EXPECT_EQ(state().lengthLocked, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(store.statusText(), "Unlocked selected chord lengths");
  store.toggleLengthLockedSelected();
  EXPECT_EQ(store.statusText(), "Locked selected chord lengths");

  store.select(0);
  // A single selection drops the plural wording, and no chord number is given.
  store.toggleLengthLockedSelected();
  EXPECT_EQ(store.statusText(), "Locked chord length");
  store.toggleLengthLockedSelected();
  EXPECT_EQ(store.statusText(), "Unlocked chord length");
}

TEST_F(StoreLocksTest, SelectionLocksNeedASelection) {
  // No chords means no selection, so all three commands do nothing: no status and no undo step.
  store.setProgression({});
  const bool couldUndo = store.canUndo();
  store.toggleSelectedLocks();
  store.toggleLengthLockedSelected();
  store.loopSelected();
  EXPECT_EQ(store.statusText(), "Loaded progression");
  EXPECT_EQ(store.canUndo(), couldUndo);
}

TEST_F(StoreLocksTest, ToggleAllLocksSetsEveryChord) {
  load({4, 4, 4});
  store.toggleAllLocks(true);
  EXPECT_EQ(state().locked, std::vector<bool>(3, true));
  EXPECT_EQ(store.statusText(), "Locked all chords");
  store.toggleAllLocks(false);
  EXPECT_EQ(state().locked, std::vector<bool>(3, false));
  EXPECT_EQ(store.statusText(), "Unlocked all chords");
}

TEST_F(StoreLocksTest, SetLockedMakesOneEntryPerChord) {
  load({4, 4, 4});
  // Short lists are padded with false and long ones cut to the chord count of three.
  store.setLocked({true});
  EXPECT_EQ(state().locked, (std::vector<bool>{true, false, false}));
  store.setLengthLocked({false, true, true, true, true});
  EXPECT_EQ(state().lengthLocked, (std::vector<bool>{false, true, true}));
}

TEST_F(StoreLocksTest, LoopSelectedSpansTheSelectedChords) {
  load({2, 3, 4, 5});
  store.setLoop(false);
  store.setLoopBracketsEnabled(false);
  // Beats 2, 3, 4, 5 give chord starts 0, 2, 5, 9 and an end at 14. Selection order does not
  // matter: chords 1 to 3 span 2..14, and looping also turns the loop and its brackets on.
  store.select(std::vector<int>{3, 1});
  store.loopSelected();
  EXPECT_EQ(state().loopStart, 2);
  EXPECT_EQ(state().loopEnd, 14);
  EXPECT_TRUE(state().loop);
  EXPECT_TRUE(state().loopBracketsEnabled);
  EXPECT_EQ(store.statusText(), "Looped selection (2 chords)");

  store.select(2);
  // Chord 2 alone spans 5..9.
  store.loopSelected();
  EXPECT_EQ(state().loopStart, 5);
  EXPECT_EQ(state().loopEnd, 9);
  EXPECT_EQ(store.statusText(), "Looped selection (1 chord)");
}

TEST_F(StoreLocksTest, SetLoopRangeRoundsAndLimitsToTheProgression) {
  load({4, 4, 4, 2});  // 14 beats
  struct Case {
    double start;
    double end;
    LoopRange expected;
  };
  // The total is 14 beats. Negatives clamp to 0, 2.5 rounds up to 3 and 7.4 down to 7, an end
  // before the start is raised to the start, and both ends cap at 14.
  for (const Case& c : {Case{-3, 5, {0, 5}}, Case{2.5, 7.4, {3, 7}}, Case{10, 4, {10, 10}},
                        Case{3, 99, {3, 14}}, Case{20, 30, {14, 14}}}) {
    store.setLoopRange(c.start, c.end);
    EXPECT_EQ((LoopRange{state().loopStart, state().loopEnd}), c.expected)
        << c.start << " .. " << c.end;
  }
  EXPECT_EQ(store.statusText(), "Loaded progression") << "no status of its own";
}

}  // namespace
}  // namespace zandiro
