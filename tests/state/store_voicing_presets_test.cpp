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

// The registry is process-wide, so every test starts and ends with it empty.
class StoreVoicingPresetsTest : public ::testing::Test {
 protected:
  StoreVoicingPresetsTest() { clearUserVoicings(); }
  ~StoreVoicingPresetsTest() override { clearUserVoicings(); }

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
  EXPECT_EQ(lookupUserVoicing("USER 1"), deriveUserVoicing(chords()[2]));

  store.deleteUserVoicing("USER 2");
  EXPECT_EQ(state().userVoicings, (Names{"USER 1", "USER 3"}));
  store.extractVoicing(0);
  EXPECT_EQ(state().userVoicings, (Names{"USER 1", "USER 3", "USER 4"}));
  EXPECT_EQ(store.statusText(), "Extracted custom voicing USER 4");
}

TEST_F(StoreVoicingPresetsTest, ExtractingSkipsANameTheRegistryAlreadyHolds) {
  load();
  registerUserVoicing("USER 1", {0, 1, 2});
  store.extractVoicing(0);
  EXPECT_EQ(state().userVoicings, Names{"USER 2"});
  EXPECT_EQ(lookupUserVoicing("USER 1"), (std::vector<int>{0, 1, 2}));
}

TEST_F(StoreVoicingPresetsTest, ARestHasNoVoicingToExtract) {
  load();
  const int heard = notifications;
  store.extractVoicing(1);
  EXPECT_EQ(notifications, heard);
  EXPECT_TRUE(state().userVoicings.empty());
}

TEST_F(StoreVoicingPresetsTest, DeletingTheGlobalPresetReturnsToClose) {
  load();
  store.importVoicings({{"Wide", {-1, 0, 1}}});
  ASSERT_EQ(state().voicing, "Wide");
  ASSERT_EQ(chords()[0].voicing, "Wide");

  store.deleteUserVoicing("Wide");
  EXPECT_EQ(state().voicing, "Close");
  EXPECT_EQ(chords()[0].voicing, "Close");
  EXPECT_TRUE(state().userVoicings.empty());
  EXPECT_FALSE(lookupUserVoicing("Wide"));
  EXPECT_EQ(store.statusText(), "Deleted custom voicing \"Wide\"");

  store.undo();
  EXPECT_EQ(state().voicing, "Wide") << "the global voicing is history";
  EXPECT_FALSE(lookupUserVoicing("Wide")) << "the preset is not";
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
    store.setVoicing(c.global);
    store.clearUserVoicings();
    EXPECT_EQ(state().voicing, c.after) << c.global;
    EXPECT_EQ(chords()[0].voicing, c.after) << c.global;
    EXPECT_TRUE(state().userVoicings.empty());
    EXPECT_FALSE(lookupUserVoicing("USER 1"));
    EXPECT_EQ(store.statusText(), "Cleared all custom voicing presets");
  }
}

TEST_F(StoreVoicingPresetsTest, ImportingAppendsNewNamesAndUsesTheLast) {
  load();
  store.importVoicings({{"Wide", {-1, 0, 1}}});
  EXPECT_EQ(store.statusText(), "Imported 1 custom voicing");

  store.importVoicings({{"Zed", {0}}, {"Wide", {0, 0, 2}}, {"Alpha", {1}}});
  EXPECT_EQ(state().userVoicings, (Names{"Wide", "Zed", "Alpha"}));
  EXPECT_EQ(lookupUserVoicing("Wide"), (std::vector<int>{0, 0, 2}));
  EXPECT_EQ(state().voicing, "Alpha") << "the last preset given, not the last name in order";
  EXPECT_EQ(chords()[0].voicing, "Alpha");
  EXPECT_EQ(store.statusText(), "Imported 3 custom voicings");

  const int heard = notifications;
  store.importVoicings({});
  EXPECT_EQ(notifications, heard);
}

TEST_F(StoreVoicingPresetsTest, RestoringPresetsChangesTheStoreOnlyForNewNames) {
  store.restoreUserVoicings({{"USER 1", {0, 1}}});
  EXPECT_EQ(state().userVoicings, Names{"USER 1"});
  EXPECT_FALSE(store.canUndo()) << "no history step";
  EXPECT_EQ(store.statusText(), "Generated a new progression");

  const int heard = notifications;
  store.restoreUserVoicings({{"USER 1", {0, 2}}});
  EXPECT_EQ(notifications, heard);
  EXPECT_EQ(lookupUserVoicing("USER 1"), (std::vector<int>{0, 2})) << "yet the registry takes it";
}

TEST_F(StoreVoicingPresetsTest, ApplyingAVoicingNamesTheChordByWhatItNowSounds) {
  load();
  registerUserVoicing("Lifted", {1, 0, 0});  // the root an octave up: C over E
  store.select(std::vector<int>{0, 1});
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
  store.followGlobalVoicing();
  EXPECT_FALSE(chords()[2].customNotes);
  EXPECT_FALSE(chords()[2].isCustomVoicing);
  EXPECT_EQ(chords()[2].voicing, "Spread");
  EXPECT_EQ(store.statusText(), "Chord now follows global voicing");

  store.select(std::vector<int>{0, 2});
  store.followGlobalVoicing();
  EXPECT_EQ(store.statusText(), "Selected chords now follow global voicing");
}

}  // namespace
}  // namespace zandiro
