/*
 * Exercises the Store's editing actions (deleting, cutting, duplicating, moving, splitting,
 * joining, cropping, resizing and transforming chords) on progressions built from chosen beat
 * lengths. tracedChords gives each chord a root equal to its starting index, so after a reshape
 * rootsOf shows where every chord came from, and the lock flags can be looked up by root to show
 * they moved with their chords. expectConsistent checks the invariants each action must keep, and
 * the fixture counts store notifications so that actions with failed preconditions can be shown to
 * notify nothing. Many cases then undo and compare ids, lengths and locks with a saved copy of the
 * state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/transforms.h"
#include "engine/voicing.h"
#include "state/loop_follow.h"
#include "state/store.h"
#include "store_test_support.h"
#include "theory/key_detection.h"

namespace zandiro {
namespace {

using namespace store_test;

// Chords "a", "b", "c" ... with roots 0, 1, 2 ..., so a copy shows where it came from.
Progression tracedChords(const std::vector<int>& beats) {
  Progression p = chordsOfLengths(beats);
  // The cast is needed because k is size_t and root is an int.
  for (size_t k = 0; k < p.size(); ++k) p[k].root = static_cast<int>(k);
  return p;
}

std::vector<int> rootsOf(const Progression& p) {
  std::vector<int> roots;
  for (const Chord& c : p) roots.push_back(c.root);
  return roots;
}

// What every action keeps true: one lock entry per chord, a loop inside the
// progression that is never empty, and a valid, non-empty selection.
void expectConsistent(const WorkbenchState& s) {
  const int count = static_cast<int>(s.progression.size());
  EXPECT_EQ(s.locked.size(), s.progression.size());
  EXPECT_EQ(s.lengthLocked.size(), s.progression.size());
  const int total = totalBeats(s.progression);
  EXPECT_LE(0, s.loopStart);
  EXPECT_LE(s.loopStart, s.loopEnd);
  EXPECT_LE(s.loopEnd, total);
  // An empty progression has 0 total beats and may keep an empty 0..0 loop; any other progression
  // needs a loop of at least one beat.
  if (total > 0) {
    EXPECT_LT(s.loopStart, s.loopEnd);
  }
  // The selection is empty exactly when there are no chords, so any action that leaves chords must
  // also leave something selected.
  EXPECT_EQ(s.selected.empty(), count == 0);
  for (int index : s.selected) {
    EXPECT_GE(index, 0);
    EXPECT_LT(index, count);
  }
  // lastSingleSelected is optional, so it is only checked when it is set, and only against the
  // upper bound.
  if (s.lastSingleSelected) {
    EXPECT_LT(*s.lastSingleSelected, count);
  }
}

class StoreEditingTest : public ::testing::Test {
 protected:
  Store store{fakeServices()};
  int notifications = 0;
  Subscription counting = store.subscribe([this] { ++notifications; });

  // Loading through setProgression with no label leaves the status "Loaded progression", which
  // later tests use to show an action set no status.
  void load(const std::vector<int>& beats) { store.setProgression(tracedChords(beats)); }
  const WorkbenchState& state() const { return store.state(); }
  const Progression& chords() const { return store.state().progression; }
};

// Five chords of 1 to 5 beats with mixed locks, a loop over chords c and d.
struct ReshapeCase {
  const char* name;
  std::vector<int> selection;
  std::function<void(Store&)> action;
  std::vector<int> roots;
  std::vector<int> selected;
  const char* status;
  // When true, the action must turn lockKey on and set the anchor to the key detected from the
  // progression before the action.
  bool locksKey;
};

TEST_F(StoreEditingTest, LocksTravelWithTheirChordsThroughEveryReshapeAndUndoRestoresIt) {
  // Indexed by root, which is the starting index: chords a and c are locked, and b and e are
  // length-locked.
  const std::vector<bool> lockedByRoot{true, false, true, false, false};
  const std::vector<bool> lengthLockedByRoot{false, true, false, false, true};
  // Examples: duplicateSelected on {3, 0} appends copies of a and d after d and selects them at 4
  // and 5. moveSelected(+1) on {0, 2} moves a one place right, next to c. splitSelected on {4, 1}
  // halves b (2 beats) and e (5 beats) and selects both halves of each.
  const std::vector<ReshapeCase> cases{
      {"deleteAt", {0}, [](Store& s) { s.deleteAt(1); }, {0, 2, 3, 4}, {1}, "Deleted chord", true},
      {"cutAt", {0}, [](Store& s) { s.cutAt(4); }, {0, 1, 2, 3}, {3}, "Cut chord", true},
      {"deleteSelected",
       {3, 1},
       [](Store& s) { s.deleteSelected(); },
       {0, 2, 4},
       {1},
       "Deleted 2 chords",
       true},
      {"cutSelected",
       {4, 0},
       [](Store& s) { s.cutSelected(); },
       {1, 2, 3},
       {0},
       "Cut 2 chords",
       true},
      {"duplicateAt",
       {0},
       [](Store& s) { s.duplicateAt(2); },
       {0, 1, 2, 2, 3, 4},
       {3},
       "Duplicated chord",
       true},
      {"duplicateSelected",
       {3, 0},
       [](Store& s) { s.duplicateSelected(); },
       {0, 1, 2, 3, 0, 3, 4},
       {4, 5},
       "Duplicated 2 chords",
       true},
      {"move",
       {0},
       [](Store& s) { s.move(0, 3); },
       {1, 2, 3, 0, 4},
       {3},
       "Reordered chords",
       false},
      {"moveSelected right gathers",
       {0, 2},
       [](Store& s) { s.moveSelected(+1); },
       {1, 0, 2, 3, 4},
       {1, 2},
       "Moved chords right",
       false},
      {"moveSelected left",
       {4, 3},
       [](Store& s) { s.moveSelected(-1); },
       {0, 1, 3, 4, 2},
       {2, 3},
       "Moved chords left",
       false},
      {"reorderBlock",
       {3, 1},
       [](Store& s) { s.reorderBlock(0); },
       {1, 3, 0, 2, 4},
       {0, 1},
       "Moved 2 chords together",
       false},
      {"splitSelected",
       {4, 1},
       [](Store& s) { s.splitSelected(); },
       {0, 1, 1, 2, 3, 4, 4},
       {1, 2, 5, 6},
       "Split 2 chords",
       true},
      {"joinSelectedChords",
       {3, 2},
       [](Store& s) { s.joinSelectedChords(); },
       {0, 1, 2, 4},
       {2},
       "Joined 2 chords",
       true},
  };

  for (const ReshapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The same store runs every case, and earlier cases turn lockKey on, so it is cleared before
    // each load.
    store.setLockKey(false);
    load({1, 2, 3, 4, 5});
    store.setLocked(lockedByRoot);
    store.setLengthLocked(lengthLockedByRoot);
    // With lengths 1 to 5, chord c spans beats 3..6 and d spans 6..10, so this loop covers exactly
    // those two.
    store.setLoopRange(3, 10);
    store.select(c.selection);
    // A full copy, used after the undo and as the progression the expected key is detected from.
    const WorkbenchState before = state();

    c.action(store);
    EXPECT_EQ(rootsOf(chords()), c.roots);
    EXPECT_EQ(state().selected, c.selected);
    EXPECT_EQ(store.statusText(), c.status);
    expectConsistent(state());
    for (size_t k = 0; k < chords().size(); ++k) {
      // A chord's root is its starting index, so it looks up the flags the chord had before the
      // action.
      const auto root = static_cast<size_t>(chords()[k].root);
      EXPECT_EQ(state().locked[k], lockedByRoot[root]) << "chord " << k;
      EXPECT_EQ(state().lengthLocked[k], lengthLockedByRoot[root]) << "chord " << k;
    }
    EXPECT_EQ(state().lockKey, c.locksKey);
    if (c.locksKey) {
      EXPECT_EQ(state().anchor, detectKey(before.progression).root);
    }

    // One undo must restore ids, lengths and both lock vectors, whatever the action was.
    store.undo();
    EXPECT_EQ(idsOf(chords()), idsOf(before.progression));
    EXPECT_EQ(durationsOf(chords()), durationsOf(before.progression));
    EXPECT_EQ(state().locked, before.locked);
    EXPECT_EQ(state().lengthLocked, before.lengthLocked);
    expectConsistent(state());
  }
}

TEST_F(StoreEditingTest, PreconditionsThatFailChangeNothing) {
  const std::vector<std::pair<const char*, std::function<void(Store&)>>> noOps{
      {"deleteAt past the end", [](Store& s) { s.deleteAt(4); }},
      {"cutAt before the start", [](Store& s) { s.cutAt(-1); }},
      {"duplicateAt past the end", [](Store& s) { s.duplicateAt(4); }},
      {"move to nowhere", [](Store& s) { s.move(0, 4); }},
      {"move from nowhere", [](Store& s) { s.move(-1, 0); }},
      {"moveSelected left of the first", [](Store& s) { s.moveSelected(-1); }},
      {"split one-beat chords", [](Store& s) { s.splitSelected(); }},
      {"join one chord", [](Store& s) { s.joinSelectedChords(); }},
      {"setDuration to the stored length", [](Store& s) { s.setDuration(0, 1.2); }},
      {"setDurationLeft on the first chord", [](Store& s) { s.setDurationLeft(0, 2); }},
      {"updateAt past the end", [](Store& s) { s.updateAt(9, Chord{}); }},
      {"transformAt nowhere", [](Store& s) { s.transformAt({7}, nullptr, "Functional"); }},
      {"extractVoicing past the end", [](Store& s) { s.extractVoicing(4); }},
  };
  for (const auto& [name, action] : noOps) {
    // Four chords of 1, 1, 16 and 10 beats: index 4 is past the end, chord 0 has one beat so it
    // cannot be split, and chord 0 has no chord to its left.
    load({1, 1, 16, 10});
    store.select(std::vector<int>{0});
    const WorkbenchState before = state();
    const int heard = notifications;
    action(store);
    EXPECT_EQ(notifications, heard) << name;
    EXPECT_EQ(idsOf(chords()), idsOf(before.progression)) << name;
    // The load's status still stands, so none of these actions set a status of its own.
    EXPECT_EQ(store.statusText(), "Loaded progression") << name;
  }
}

TEST_F(StoreEditingTest, DeletingKeepsAChordSelectedAndTheLastChordOfASelection) {
  load({4, 4, 4});
  // All three are selected, so c stays and a and b are deleted.
  store.select(std::vector<int>{2, 0, 1});
  store.deleteSelected();
  EXPECT_EQ(idsOf(chords()), std::vector<std::string>{"c"}) << "the primary chord stays";
  EXPECT_EQ(store.statusText(), "Deleted 2 chords");
  EXPECT_EQ(state().selected, std::vector<int>{0});

  const int heard = notifications;
  // With one chord left, deleteSelected refuses, but deleteAt below may still empty the
  // progression.
  store.deleteSelected();
  EXPECT_EQ(notifications, heard) << "a single chord is never deleted with the selection";

  store.deleteAt(0);
  EXPECT_TRUE(chords().empty()) << "deleteAt may remove the last chord";
  EXPECT_TRUE(state().selected.empty());
  EXPECT_FALSE(state().lastSingleSelected);
  // With no chords the loop collapses to 0..0, the one empty loop expectConsistent allows.
  EXPECT_EQ(state().loopEnd, 0);
}

TEST_F(StoreEditingTest, DeletingTheLastChordsSelectsTheNewLastChord) {
  load({4, 4, 4, 4});
  store.select(std::vector<int>{3, 2});
  store.deleteSelected();
  EXPECT_EQ(state().selected, std::vector<int>{1});
  EXPECT_EQ(state().lastSingleSelected, 1);
}

TEST_F(StoreEditingTest, CopiesGetFreshIds) {
  load({4, 4});
  store.select(std::vector<int>{0, 1});
  store.duplicateSelected();
  // The copies of a and b go to the end, and the copy of a goes in at index 1 and becomes
  // lastSingleSelected.
  store.duplicateAt(0);
  const std::vector<std::string> ids = idsOf(chords());
  ASSERT_EQ(ids.size(), 5u);
  for (size_t k = 0; k < ids.size(); ++k)
    for (size_t j = k + 1; j < ids.size(); ++j) EXPECT_NE(ids[k], ids[j]);
  EXPECT_EQ(ids[1].rfind(kFixedIdPrefix, 0), 0u);
  EXPECT_EQ(state().lastSingleSelected, 1);
}

TEST_F(StoreEditingTest, ALoopFollowsItsChordWhenTheOrderChanges) {
  load({1, 2, 3, 4});
  // The loop sits one beat into c. After the move c spans 0..3, so the loop becomes 1..2; after a
  // one-beat chord it spans 1..4, giving 2..3.
  store.setLoopRange(4, 5);  // inside chord c, which spans beats 3..6
  store.move(2, 0);
  EXPECT_EQ(state().loopStart, 1);
  EXPECT_EQ(state().loopEnd, 2);

  store.select(0);
  store.moveSelected(+1);  // c after a: beats 1..4
  EXPECT_EQ(state().loopStart, 2);
  EXPECT_EQ(state().loopEnd, 3);
}

TEST_F(StoreEditingTest, ReorderBlockKeepsTheRangeAnchorOnItsChord) {
  load({4, 4, 4, 4, 4});
  // Selecting c alone first makes it the fixed end of the range that the list selection below
  // keeps.
  store.select(2);
  store.select(std::vector<int>{1, 2, 4});
  // A label passed in replaces the default status text.
  store.reorderBlock(0, "Grouped selected chords to drag together");
  EXPECT_EQ(idsOf(chords()), (std::vector<std::string>{"b", "c", "e", "a", "d"}));
  EXPECT_EQ(state().selected, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(state().lastSingleSelected, 1) << "chord c is still the fixed end";
  EXPECT_EQ(store.statusText(), "Grouped selected chords to drag together");

  // Selecting e alone makes it the fixed end, which then lies outside the block {0, 1}, so the
  // block's first chord takes that role.
  store.select(4);
  store.select(std::vector<int>{0, 1});  // the anchor lies outside the block
  store.reorderBlock(1);
  EXPECT_EQ(idsOf(chords()), (std::vector<std::string>{"e", "b", "c", "a", "d"}));
  EXPECT_EQ(state().lastSingleSelected, 1) << "the first chord of the block";
  EXPECT_EQ(store.statusText(), "Moved 2 chords together");
}

TEST_F(StoreEditingTest, ReorderBlockPastTheEndAppendsAndSelectsWhereTheBlockWent) {
  load({4, 4, 4, 4});
  store.select(std::vector<int>{0, 1});
  // A target past the end moves the block to the end, and the selection follows it to 2 and 3.
  store.reorderBlock(9);
  EXPECT_EQ(idsOf(chords()), (std::vector<std::string>{"c", "d", "a", "b"}));
  EXPECT_EQ(state().selected, (std::vector<int>{2, 3}));
  expectConsistent(state());
}

TEST_F(StoreEditingTest, MoveSelectedStopsAtTheEnds) {
  load({4, 4, 4});
  store.select(std::vector<int>{1, 2});
  const int heard = notifications;
  // The block already touches the right end, so moving right does nothing and sends no
  // notification.
  store.moveSelected(+1);
  EXPECT_EQ(notifications, heard);
  store.moveSelected(-1);
  EXPECT_EQ(idsOf(chords()), (std::vector<std::string>{"b", "c", "a"}));
  EXPECT_EQ(state().lastSingleSelected, 1);
}

TEST_F(StoreEditingTest, SplitHalvesDownAndLeavesShortChordsSelected) {
  load({1, 5, 16, 3});
  store.select(std::vector<int>{1, 0, 3});
  // a has one beat and is left as it is, but stays selected. b (5 beats) splits into 2 + 3 and d
  // (3 beats) into 1 + 2, so the status counts 2 chords.
  store.splitSelected();
  EXPECT_EQ(durationsOf(chords()), (std::vector<int>{1, 2, 3, 16, 1, 2}));
  EXPECT_EQ(state().selected, (std::vector<int>{0, 1, 2, 4, 5}));
  EXPECT_EQ(state().lastSingleSelected, 5);
  EXPECT_EQ(chords()[1].id, "b") << "the first half keeps the record";
  EXPECT_EQ(chords()[2].id.rfind(kFixedIdPrefix, 0), 0u);
  EXPECT_EQ(store.statusText(), "Split 2 chords");

  store.select(std::vector<int>{0, 1});
  // b's first half has 2 beats and splits into 1 + 1, while a is still too short, so one chord is
  // split.
  store.splitSelected();  // chord b has 2 beats, chord a only 1
  EXPECT_EQ(durationsOf(chords()), (std::vector<int>{1, 1, 1, 3, 16, 1, 2}));
  EXPECT_EQ(store.statusText(), "Split chord");
}

TEST_F(StoreEditingTest, JoinNeedsAnAdjacentRunThatFitsSixteenBeats) {
  struct Case {
    std::vector<int> beats;
    std::vector<int> selection;
    std::vector<int> joined;  // empty: nothing happens
  };
  for (const Case& c :
       {Case{{10, 8, 4}, {0, 1}, {}}, Case{{4, 4, 4}, {0, 2}, {}}, Case{{3, 5, 4}, {1, 0}, {8, 4}},
        Case{{3, 5, 8, 1}, {1, 2, 3}, {3, 14}}, Case{{8, 8}, {0, 1}, {16}}}) {
    load(c.beats);
    // Only chord b is length-locked, so the check below can tell whether the first chord of the
    // run keeps its own flag.
    store.setLengthLocked({false, true});
    store.select(c.selection);
    store.joinSelectedChords();
    if (c.joined.empty()) {
      EXPECT_EQ(durationsOf(chords()), c.beats);
      EXPECT_EQ(store.statusText(), "Loaded progression");
      continue;
    }
    EXPECT_EQ(durationsOf(chords()), c.joined);
    EXPECT_EQ(store.statusText(),
              "Joined " + std::to_string(c.beats.size() - c.joined.size() + 1) + " chords");
    const int first = *std::min_element(c.selection.begin(), c.selection.end());
    // The letter id shows that the first chord of the run keeps its record.
    EXPECT_EQ(chords()[static_cast<size_t>(first)].id, std::string(1, 'a' + first));
    EXPECT_EQ(state().lengthLocked[static_cast<size_t>(first)], first == 1)
        << "the first chord keeps its flags";
    EXPECT_EQ(state().selected, std::vector<int>{first});
  }
}

TEST_F(StoreEditingTest, CropCutsChordsToTheLoopAndStartsAfresh) {
  Progression p = tracedChords({4, 4, 4, 4});
  p[0].voicing = "Spread";      // follows the global voicing again
  p[1].isCustomVoicing = true;  // keeps its own
  p[1].voicing = "Shell";
  store.setProgression(p, "Loaded progression", {.preserveVoicing = true});
  store.setVoicing("Drop 2");
  store.setLocked({true, true, true, true});
  // Over four 4-beat chords, beats 2..10 keep the second half of a, all of b and the first half of
  // c, and drop d.
  store.setLoopRange(2, 10);
  store.setLoopBracketsEnabled(false);
  store.setSuggestionsIndex(1);

  store.cropProgression();
  EXPECT_EQ(rootsOf(chords()), (std::vector<int>{0, 1, 2}));
  // The cut chords come out as 2, 4 and 2 beats. The loop is reset to cover the whole 8 beats, and
  // the locks, selection and suggestions start over.
  EXPECT_EQ(durationsOf(chords()), (std::vector<int>{2, 4, 2}));
  for (const Chord& c : chords()) EXPECT_EQ(c.id.rfind(kFixedIdPrefix, 0), 0u);
  EXPECT_EQ(chords()[0].voicing, "Drop 2");
  EXPECT_EQ(chords()[1].voicing, "Shell");
  EXPECT_EQ(state().loopStart, 0);
  EXPECT_EQ(state().loopEnd, 8);
  EXPECT_TRUE(state().loopBracketsEnabled);
  EXPECT_EQ(state().locked, std::vector<bool>(3, false));
  EXPECT_EQ(state().selected, std::vector<int>{0});
  EXPECT_FALSE(state().suggestionsIndex);
  EXPECT_EQ(store.statusText(), "Cropped progression to loop range");

  store.undo();
  EXPECT_EQ(idsOf(chords()), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(StoreEditingTest, CropToAnEmptyLoopLeavesNoChords) {
  load({4, 4});
  // An empty loop keeps no beats, so cropping removes every chord and the selection with them.
  store.setLoopRange(4, 4);
  store.cropProgression();
  EXPECT_TRUE(chords().empty());
  EXPECT_TRUE(state().selected.empty());
  EXPECT_FALSE(state().lastSingleSelected);
}

TEST_F(StoreEditingTest, SetDurationClampsAndNamesTheLength) {
  struct Case {
    double beats;
    int stored;
    const char* status;
  };
  // Lengths are rounded (6.5 to 7) and held to 1..16 beats. A multiple of 4 is named in bars (4 is
  // 1 bar, 16 is 4 bars), anything else in beats, and 1 is singular.
  for (const Case& c : {Case{20, 16, "Length → 4 bars"}, Case{6.5, 7, "Length → 7 beats"},
                        Case{0, 1, "Length → 1 beat"}, Case{4, 4, "Length → 1 bar"}}) {
    load({2, 2});
    // The loop covers all 4 beats, so it counts as a loop over everything and grows with the
    // chord: 2 + stored.
    store.setLoopRange(0, 4);
    store.setDuration(1, c.beats);
    EXPECT_EQ(chords()[1].durationBeats, c.stored);
    EXPECT_EQ(store.statusText(), c.status);
    EXPECT_EQ(state().loopEnd, 2 + c.stored) << "the loop over everything grows with it";
  }
}

TEST_F(StoreEditingTest, TheLeftEdgeMovesTheSeamAndKeepsThePairsLength) {
  struct Case {
    std::vector<int> beats;
    double dragged;
    std::vector<int> result;
    const char* status;
  };
  for (const Case& c :
       {Case{{4, 4}, 8, {1, 7}, "Length → 7 beats"}, Case{{3, 5}, 2, {6, 2}, "Length → 2 beats"},
        Case{{16, 4}, 8, {12, 8}, "Length → 2 bars"},
        Case{{12, 12}, 2.4, {16, 8}, "Length → 2 bars"},
        Case{{2, 2}, 30, {1, 3}, "Length → 3 beats"}}) {
    load(c.beats);
    store.setDurationLeft(1, c.dragged);
    EXPECT_EQ(durationsOf(chords()), c.result);
    EXPECT_EQ(store.statusText(), c.status);
  }

  load({16, 10});
  const int heard = notifications;
  // a is already at 16, so b cannot shrink and nothing changes.
  store.setDurationLeft(1, 1);  // chord a cannot grow past 16
  EXPECT_EQ(notifications, heard);
}

TEST_F(StoreEditingTest, RelativeAndSelectedResizesClampEachChord) {
  load({4, 3, 16});
  // Each listed length gets +3 and is then held to 16: 4 becomes 7, and 14 becomes 17 and then 16.
  store.setDurationsRelative({{0, 4}, {2, 14}}, 3);
  EXPECT_EQ(durationsOf(chords()), (std::vector<int>{7, 3, 16}));
  EXPECT_EQ(store.statusText(), "Resized 2 card(s)");

  store.select(std::vector<int>{2, 1});
  // b grows from 3 to 4 and c stays at the 16-beat cap, yet the status still counts both chords.
  store.adjustDurationSelected(1);
  EXPECT_EQ(durationsOf(chords()), (std::vector<int>{7, 4, 16}));
  EXPECT_EQ(store.statusText(), "Lengthened 2 chords");

  store.select(1);
  store.adjustDurationSelected(-5);
  EXPECT_EQ(durationsOf(chords()), (std::vector<int>{7, 1, 16}));
  EXPECT_EQ(store.statusText(), "Shortened 1 chord");

  // b cannot go below 1, but the step is still recorded, so the undo only brings back the status
  // and leaves the lengths.
  store.adjustDurationSelected(-1);  // already at the limit, still a step
  EXPECT_EQ(store.statusText(), "Shortened 1 chord");
  store.undo();
  EXPECT_EQ(store.statusText(), "[Undone] Shortened 1 chord");
  EXPECT_EQ(durationsOf(chords()), (std::vector<int>{7, 1, 16}));
}

TEST_F(StoreEditingTest, UpdateAtWritesTheRecordAsGivenAndLocksTheKey) {
  store.setProgression(ebMajorChords());
  Chord replacement = chordOf("new", 5, "m7", 3);
  // Unlike a paste, the record is written as given, including its id "new" and its 3 beats.
  // lockKey turns on with anchor 3, from the Eb major chords.
  store.updateAt(1, replacement);
  EXPECT_TRUE(sameChord(chords()[1], replacement));
  EXPECT_EQ(chords()[1].id, "new");
  EXPECT_EQ(store.statusText(), "Edited chord");
  EXPECT_TRUE(state().lockKey);
  EXPECT_EQ(state().anchor, 3);

  store.updateAt(0, replacement, "Converted to Rest");
  EXPECT_EQ(store.statusText(), "Converted to Rest");
}

TEST_F(StoreEditingTest, TransformStatusesNameTheChangeOrTheCount) {
  const Store::ChordTransform parallel = [](const Chord& c, const Chord*, const Chord*) {
    return neoRiemannian(c, kParallelStep);
  };
  const Store::ChordTransform toEbMinor = [](const Chord& c, const Chord*, const Chord*) {
    Chord changed = c;
    changed.root = 3;
    changed.type = "Minor";
    return changed;
  };
  struct Case {
    std::vector<int> indices;
    Store::ChordTransform transform;
    const char* label;
    const char* status;
  };
  // For one chord, a tagged label gives "[tag] old ➜ new"; more chords give "<label> for N
  // chords", and "Diatonic Spin" is shown as it is. The names come out sharp (A#, D#m) even with
  // flat accidentals set.
  const std::vector<Case> cases{
      {{0}, parallel, "Neo-Riemannian Parallel (P)", "[P] C ➜ Cm"},
      {{1}, toEbMinor, "Functional", "[FUNC] A# ➜ D#m"},
      {{1}, toEbMinor, "Negative harmony", "[FLIP] A# ➜ D#m"},
      {{0, 1}, toEbMinor, "Functional", "Functional for 2 chords"},
      {{1}, toEbMinor, "Diatonic Spin", "Diatonic Spin"},
  };
  for (const Case& c : cases) {
    store.setProgression({chordOf("c", 0, "Major"), chordOf("bb", 10, "Major")});
    store.setAccidentals(Accidentals::Flat);
    store.transformAt(c.indices, c.transform, c.label);
    EXPECT_EQ(store.statusText(), c.status);
  }
}

TEST_F(StoreEditingTest, TransformsSeeTheNeighboursBeforeTheChangeAndKeepIdAndLength) {
  load({2, 3, 5});
  std::vector<int> previousRoots;
  const Store::ChordTransform shiftUp = [&](const Chord& c, const Chord* previous,
                                            const Chord* next) {
    previousRoots.push_back(previous ? previous->root : -1);
    Chord changed = c;
    changed.root = c.root + 5;
    changed.id = "other";
    changed.durationBeats = 1;
    if (!next) changed.type = "Minor";
    return changed;
  };
  store.transformAt({0, 1, 2}, shiftUp, "Shift");
  // The neighbours are the unchanged chords: chord b sees root 0, not the 5 that chord a was just
  // turned into.
  EXPECT_EQ(previousRoots, (std::vector<int>{-1, 0, 1}));
  EXPECT_EQ(rootsOf(chords()), (std::vector<int>{5, 6, 7}));
  EXPECT_EQ(idsOf(chords()), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(durationsOf(chords()), (std::vector<int>{2, 3, 5}));
  EXPECT_EQ(chords()[2].type, "Minor") << "the last chord has no next chord";
  EXPECT_TRUE(state().lockKey);

  store.undo();
  EXPECT_EQ(rootsOf(chords()), (std::vector<int>{0, 1, 2}));
}

TEST_F(StoreEditingTest, ApplyToAllReplacesEveryChordWithoutLockingTheKey) {
  load({4, 4});
  store.applyToAll([](const Chord& c, const Chord*, const Chord*) { return negativeHarmony(c, 0); },
                   "Flip all");
  // The expected root is worked out by applying the same flip to a lone chord with root 0, which
  // is what chord a holds.
  EXPECT_EQ(chords()[0].root, negativeHarmony(tracedChords({4})[0], 0).root);
  EXPECT_EQ(chords()[0].type, "Minor");
  EXPECT_EQ(store.statusText(), "Flip all");
  EXPECT_FALSE(state().lockKey);
}

TEST_F(StoreEditingTest, VoiceLeadingFitSkipsRests) {
  // The rest between c and g is skipped, so g is fitted to c directly, as fitToPrevious(p[0],
  // p[2]) computes below.
  Progression p{chordOf("c", 0, "Major"), chordOf("r", 0, "Rest"), chordOf("g", 7, "Major")};
  p[2].octave = 7;
  p[1].octave = 6;
  store.setProgression(p);
  store.fitVoiceLeading();
  const VoicingFit fit = fitToPrevious(p[0], p[2]);
  EXPECT_EQ(chords()[2].octave, fit.octave);
  EXPECT_EQ(chords()[2].inversion, fit.inversion);
  EXPECT_EQ(chords()[1].octave, 6) << "rests stay";
  EXPECT_EQ(store.statusText(), "Voice-leading fit");
  EXPECT_FALSE(state().lockKey);
}

}  // namespace
}  // namespace zandiro
