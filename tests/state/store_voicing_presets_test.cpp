/*
 * Tests the store's user voicing presets: extracting a chord's voicing under a numbered USER name,
 * deleting, clearing, importing and restoring presets, and applying a named or the global voicing
 * to selected chords. The fixture counts notifications and loads C major, a rest and a hand-voiced
 * A minor, keeping each chord's voicing. Presets are held per store and outside the undo history,
 * while the global voicing and chord edits are undoable. The last test runs two stores side by
 * side to show one store's presets are not seen by the other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/voicing.h"
#include "state/store.h"
#include "store_test_support.h"

namespace zandiro {
namespace {

using namespace store_test;

using Names = std::vector<std::string>;

class StoreVoicingPresetsTest : public ::testing::Test {
 protected:
  Store store{fakeServices()};
  int notifications = 0;
  Subscription counting = store.subscribe([this] { ++notifications; });

  const WorkbenchState& state() const { return store.state(); }
  const Progression& chords() const { return store.state().progression; }

  // C major, a rest, and an A minor with notes of its own.
  void load() {
    Chord handVoiced = chordOf("am", 9, "Minor");
    handVoiced.customNotes = std::vector<int>{45, 60, 64, 69};
    store.setProgression({chordOf("c", 0, "Major"), chordOf("r", 0, "Rest"), handVoiced},
                         "Loaded progression", {.preserveVoicing = true});
  }
};

TEST_F(StoreVoicingPresetsTest, ExtractedPresetsAreNumberedPastDeletedOnes) {
  load();
  for (const char* expected : {"USER 1", "USER 2", "USER 3"}) {
    store.extractVoicing(2);
    EXPECT_EQ(store.statusText(), std::string("Extracted custom voicing ") + expected);
  }
  // The preset holds what deriveUserVoicing makes of the hand-voiced chord.
  EXPECT_EQ(presetOffsets(store, "USER 1"), deriveUserVoicing(chords()[2]));

  store.deleteUserVoicing("USER 2");
  EXPECT_EQ(state().userVoicings.names(), (Names{"USER 1", "USER 3"}));
  // With USER 1 and USER 3 left, the next extraction is USER 4; the freed USER 2 is not reused.
  store.extractVoicing(0);
  EXPECT_EQ(state().userVoicings.names(), (Names{"USER 1", "USER 3", "USER 4"}));
  EXPECT_EQ(store.statusText(), "Extracted custom voicing USER 4");
}

TEST_F(StoreVoicingPresetsTest, ExtractingSkipsANameTheStoreAlreadyHolds) {
  load();
  store.restoreUserVoicings({{"USER 2", {0, 1, 2}}});
  // With only USER 2 held, the new name is USER 3 and USER 1 stays unused; the existing offsets
  // are kept.
  store.extractVoicing(0);
  EXPECT_EQ(state().userVoicings.names(), (Names{"USER 2", "USER 3"}));
  EXPECT_EQ(presetOffsets(store, "USER 2"), (std::vector<int>{0, 1, 2}));
}

TEST_F(StoreVoicingPresetsTest, ARestHasNoVoicingToExtract) {
  load();
  const int heard = notifications;
  // A rest yields no preset and no notification.
  store.extractVoicing(1);
  EXPECT_EQ(notifications, heard);
  EXPECT_TRUE(state().userVoicings.empty());
}

TEST_F(StoreVoicingPresetsTest, DeletingTheGlobalPresetReturnsToClose) {
  load();
  store.importVoicings({{"Wide", {-1, 0, 1}}});
  ASSERT_EQ(state().voicing, "Wide");
  ASSERT_EQ(chords()[0].voicing, "Wide");

  // Deleting the preset in use as the global voicing sets both the global voicing and the chords
  // following it back to Close.
  store.deleteUserVoicing("Wide");
  EXPECT_EQ(state().voicing, "Close");
  EXPECT_EQ(chords()[0].voicing, "Close");
  EXPECT_TRUE(state().userVoicings.empty());
  EXPECT_FALSE(presetOffsets(store, "Wide"));
  EXPECT_EQ(store.statusText(), "Deleted custom voicing \"Wide\"");

  // Undo restores the global voicing name but not the deleted preset, which is kept outside the
  // history.
  store.undo();
  EXPECT_EQ(state().voicing, "Wide") << "the global voicing is history";
  EXPECT_FALSE(presetOffsets(store, "Wide")) << "the preset is not";
  EXPECT_TRUE(state().userVoicings.empty());
}

TEST_F(StoreVoicingPresetsTest, ClearingPresetsKeepsOnlyAPlainBuiltInGlobalVoicing) {
  struct Case {
    const char* global;
    const char* after;
  };
  for (const Case& c : {Case{"Just Bass", "Close"}, Case{"Drop 2", "Drop 2"},
                        Case{"Root + Octave", "Root + Octave"}, Case{"USER 1", "Close"}}) {
    load();
    store.importVoicings({{"USER 1", {0, 1, 1}}});
    // Only Drop 2 and Root + Octave survive clearing; Just Bass, like the user preset, ends as
    // Close.
    store.setVoicing(c.global);
    store.clearUserVoicings();
    EXPECT_EQ(state().voicing, c.after) << c.global;
    EXPECT_EQ(chords()[0].voicing, c.after) << c.global;
    EXPECT_TRUE(state().userVoicings.empty());
    EXPECT_FALSE(presetOffsets(store, "USER 1"));
    EXPECT_EQ(store.statusText(), "Cleared all custom voicing presets");
  }
}

TEST_F(StoreVoicingPresetsTest, ImportingAppendsNewNamesAndUsesTheLast) {
  load();
  store.importVoicings({{"Wide", {-1, 0, 1}}});
  EXPECT_EQ(store.statusText(), "Imported 1 custom voicing");

  // Wide keeps its first place and takes the new offsets, Zed and Alpha are appended, and the
  // global voicing becomes Alpha as the last entry given.
  store.importVoicings({{"Zed", {0}}, {"Wide", {0, 0, 2}}, {"Alpha", {1}}});
  EXPECT_EQ(state().userVoicings.names(), (Names{"Wide", "Zed", "Alpha"}));
  EXPECT_EQ(presetOffsets(store, "Wide"), (std::vector<int>{0, 0, 2}));
  EXPECT_EQ(state().voicing, "Alpha") << "the last preset given, not the last name in order";
  EXPECT_EQ(chords()[0].voicing, "Alpha");
  EXPECT_EQ(store.statusText(), "Imported 3 custom voicings");

  const int heard = notifications;
  // An empty import announces nothing.
  store.importVoicings({});
  EXPECT_EQ(notifications, heard);
}

TEST_F(StoreVoicingPresetsTest, RestoringPresetsChangesTheStoreOnlyWhenThePresetsChange) {
  // Restoring records no history step and keeps the starting status.
  store.restoreUserVoicings({{"USER 1", {0, 1}}});
  EXPECT_EQ(state().userVoicings.names(), Names{"USER 1"});
  EXPECT_FALSE(store.canUndo()) << "no history step";
  EXPECT_EQ(store.statusText(), "Generated a new progression");

  // New offsets for a known name take its place; the observers hear of it,
  // since the presets are the store's own.
  int heard = notifications;
  store.restoreUserVoicings({{"USER 1", {0, 2}}});
  EXPECT_EQ(notifications, heard + 1);
  EXPECT_EQ(state().userVoicings.names(), Names{"USER 1"});
  EXPECT_EQ(presetOffsets(store, "USER 1"), (std::vector<int>{0, 2}));
  EXPECT_FALSE(store.canUndo());

  heard = notifications;
  // Neither the same presets again nor an empty list notifies.
  store.restoreUserVoicings({{"USER 1", {0, 2}}});
  store.restoreUserVoicings({});
  EXPECT_EQ(notifications, heard) << "the same presets again change nothing";
}

TEST_F(StoreVoicingPresetsTest, ApplyingAVoicingNamesTheChordByWhatItNowSounds) {
  load();
  store.restoreUserVoicings({{"Lifted", {1, 0, 0}}});  // the root an octave up: C over E
  store.select(std::vector<int>{0, 1});
  // Offsets 1, 0, 0 lift the root an octave: close C major 48, 52, 55 becomes 52, 55, 60 with E in
  // the bass, so the chord is renamed as inversion 1 while root and type stay. The status counts
  // both selected chords though the rest is untouched.
  store.applyVoicingToSelected("Lifted");
  const Chord& c = chords()[0];
  EXPECT_EQ(c.voicing, "Lifted");
  EXPECT_TRUE(c.isCustomVoicing);
  EXPECT_EQ(c.root, 0);
  EXPECT_EQ(c.type, "Major");
  EXPECT_EQ(c.inversion, 1);
  EXPECT_EQ(chords()[1].voicing, "Close") << "rests are left alone";
  EXPECT_EQ(store.statusText(), "Applied Voicing Lifted to 2 chords");

  store.select(2);
  // A built-in style replaces the A minor's hand-voiced notes; the status names the chord by its
  // 1-based position.
  store.applyVoicingToSelected("Drop 2");
  EXPECT_FALSE(chords()[2].customNotes);
  EXPECT_EQ(chords()[2].voicing, "Drop 2");
  EXPECT_EQ(chords()[2].root, 9);
  EXPECT_EQ(store.statusText(), "Applied Voicing Drop 2 to chord 3");
}

TEST_F(StoreVoicingPresetsTest, FollowingTheGlobalVoicingDropsTheChordsOwn) {
  load();
  store.setVoicing("Spread");
  store.select(2);
  // Following drops the chord's own notes and custom flag and takes the global Spread voicing.
  store.followGlobalVoicing();
  EXPECT_FALSE(chords()[2].customNotes);
  EXPECT_FALSE(chords()[2].isCustomVoicing);
  EXPECT_EQ(chords()[2].voicing, "Spread");
  EXPECT_EQ(store.statusText(), "Chord now follows global voicing");

  store.select(std::vector<int>{0, 2});
  store.followGlobalVoicing();
  EXPECT_EQ(store.statusText(), "Selected chords now follow global voicing");
}

// Presets belong to the store that made them: a second workbench in the same
// process (a test, or another plugin instance) neither sees nor sounds them.
TEST(StoreVoicingPresets, TwoStoresKeepTheirPresetsApart) {
  Store lifted(fakeServices());
  Store plain(fakeServices());
  Chord c = chordOf("c", 0, "Major");
  c.voicing = "Lifted";
  for (Store* store : {&lifted, &plain})
    store->setProgression({c}, "Loaded progression", {.preserveVoicing = true});

  lifted.restoreUserVoicings({{"Lifted", {1, 0, 0}}});
  EXPECT_TRUE(plain.state().userVoicings.empty());

  const Chord& liftedChord = lifted.state().progression[0];
  const Chord& plainChord = plain.state().progression[0];
  // notesOf looks the name up in the presets passed to it, so the same chord named Lifted sounds
  // 52, 55, 60 in one store and close position in the other.
  EXPECT_EQ(notesOf(liftedChord, lifted.state().userVoicings), (std::vector<int>{52, 55, 60}));
  EXPECT_EQ(notesOf(plainChord, plain.state().userVoicings), (std::vector<int>{48, 52, 55}))
      << "close position: the name is unknown here";

  // The stores' own actions hear the chord each in its own way.
  for (Store* store : {&lifted, &plain}) store->applyVoicingToSelected("Lifted");
  // Each store applied Lifted to its selection, which here includes chord 0; only the store
  // holding the preset hears C over E.
  EXPECT_EQ(lifted.state().progression[0].inversion, 1) << "C over E";
  EXPECT_EQ(plain.state().progression[0].inversion, 0);

  // The plain store holds no preset, so its first extraction is USER 1 whatever the other store
  // holds.
  plain.extractVoicing(0);
  EXPECT_EQ(plain.state().userVoicings.names(), Names{"USER 1"})
      << "numbered from the store's own presets";
  EXPECT_EQ(lifted.state().userVoicings.names(), Names{"Lifted"});
}

}  // namespace
}  // namespace zandiro
