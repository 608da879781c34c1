#include "state/store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store_test_support.h"
#include "theory/key_detection.h"

namespace zandiro {
namespace {

using namespace store_test;

class StoreTest : public ::testing::Test {
 protected:
  Store store{fakeServices()};
  const WorkbenchState& state() const { return store.state(); }
};

TEST_F(StoreTest, AMessageStaysUntilTheNextHistoryWrite) {
  store.setLastAction("Copied chord");
  EXPECT_EQ(store.statusText(), "Copied chord");
  EXPECT_EQ(state().lastAction, "Generated a new progression") << "only the override is written";

  store.setBpm(120);
  store.setVolume(-6);
  store.select(2);
  EXPECT_EQ(store.statusText(), "Copied chord");

  store.setArpMode(ArpMode::Off);  // unchanged, but a history field written
  EXPECT_EQ(store.statusText(), "Generated a new progression");
  EXPECT_FALSE(state().lastActionOverride);
  EXPECT_FALSE(store.canUndo()) << "an equal value records nothing";
}

TEST_F(StoreTest, AnEmptyOverrideShowsTheLastAction) {
  store.setLastActionOverride("");
  EXPECT_EQ(store.statusText(), "Generated a new progression");
  store.setLastActionOverride("Error: Could not read file");
  EXPECT_EQ(store.statusText(), "Error: Could not read file");
  store.setLastActionOverride(std::nullopt);
  EXPECT_EQ(store.statusText(), "Generated a new progression");
}

TEST_F(StoreTest, EqualListsStillRecordAStepAndEmptyTheRedoList) {
  store.setComplexity(Complexity::Sevenths);
  store.undo();
  ASSERT_TRUE(store.canRedo());
  store.setLocked(state().locked);
  EXPECT_TRUE(store.canUndo());
  EXPECT_FALSE(store.canRedo());

  store.undo();
  store.setBpm(90);
  EXPECT_TRUE(store.canRedo()) << "a change outside the history leaves the redo list";
}

TEST_F(StoreTest, ObserversHearEveryChangeButNoNoOp) {
  int calls = 0;
  Subscription subscription = store.subscribe([&] { ++calls; });
  store.setBpm(120);
  store.toggleLocked(0);
  EXPECT_EQ(calls, 2);

  store.toggleLocked(9);
  store.insertAt(-1);
  store.applySuggestion(chordOf("s", 0, "Major"), "I");
  store.select(std::vector<int>{});
  EXPECT_EQ(calls, 2);

  subscription.unsubscribe();
  store.setBpm(130);
  EXPECT_EQ(calls, 2);
}

TEST_F(StoreTest, ASubscriptionEndsWithItsHandleAndMayOutliveTheStore) {
  int calls = 0;
  {
    const Subscription subscription = store.subscribe([&] { ++calls; });
    store.setLoop(false);
  }
  store.setLoop(true);
  EXPECT_EQ(calls, 1);

  Subscription survivor;
  {
    Store shortLived(fakeServices());
    survivor = shortLived.subscribe([&] { ++calls; });
  }
  survivor.unsubscribe();  // the store is gone: nothing to reach, nothing to break
  EXPECT_EQ(calls, 1);
}

TEST_F(StoreTest, AnObserverSeesTheNewStateAndMayActOnTheStore) {
  std::vector<double> heard;
  const Subscription subscription = store.subscribe([&] {
    heard.push_back(store.playbackSettings().bpm);
    if (store.state().bpm > 200) store.setBpm(200);
  });
  store.setBpm(90);
  store.setBpm(300);
  EXPECT_EQ(heard, (std::vector<double>{90, 300, 200}));
}

TEST_F(StoreTest, PlaybackSettingsCarryTheNineFields) {
  store.setBpm(132);
  store.setArpMode(ArpMode::UpDown);
  store.setArpRate(ArpRate::ThirtySecond);
  store.setArpTriplet(true);
  store.setArpDotted(true);
  store.setArpRetrigger(false);
  store.setMetronomeEnabled(true);
  store.setSynthTime(70);
  store.setSynthTone(20);
  EXPECT_EQ(store.playbackSettings(), (PlaybackSettings{132, ArpMode::UpDown, ArpRate::ThirtySecond,
                                                        true, true, false, true, 70, 20}));
}

TEST_F(StoreTest, TheEffectiveKeyIsTheStoredKeyOnlyWhileLocked) {
  store.setProgression(ebMajorChords());
  EXPECT_EQ(store.effectiveKey(), detectKey(state().progression));
  store.setLockKey(true);
  store.setAnchor(9);
  store.setMood(Mode::Minor);
  EXPECT_EQ(store.effectiveKey(), (Key{9, Mode::Minor}));
}

TEST_F(StoreTest, SetupPanelsOpenOneAtATime) {
  store.setShowAudioSetup(true);
  store.setShowLoopSetup(true);
  EXPECT_FALSE(state().showAudioSetup);
  EXPECT_TRUE(state().showLoopSetup);
  store.setShowArpSetup(true);
  store.setShowMidiSetup(true);
  EXPECT_TRUE(state().showMidiSetup);
  EXPECT_FALSE(state().showArpSetup);
  store.setShowMidiSetup(false);
  EXPECT_FALSE(state().showAudioSetup || state().showMidiSetup || state().showLoopSetup ||
               state().showArpSetup);
}

TEST_F(StoreTest, TheCardMenuOpensTheCardPopover) {
  store.setOpenCardMenuIndex(2);
  EXPECT_EQ(state().openCardMenuIndex, 2);
  EXPECT_EQ(state().activePopover, Popover::Card);
  store.setOpenCardMenuIndex(std::nullopt);
  EXPECT_FALSE(state().openCardMenuIndex);
  EXPECT_FALSE(state().activePopover);
}

TEST_F(StoreTest, MidiTriggersHoldEachChordOnce) {
  store.setMidiTrigger(2, true);
  store.setMidiTrigger(0, true);
  store.setMidiTrigger(2, true);
  EXPECT_EQ(state().midiTriggered, (std::vector<int>{2, 0}));
  store.setMidiTrigger(2, false);
  store.setMidiTrigger(3, false);
  EXPECT_EQ(state().midiTriggered, std::vector<int>{0});
}

TEST_F(StoreTest, SettingNamesReadBackExactly) {
  for (ArpMode m : {ArpMode::Off, ArpMode::Up, ArpMode::Down, ArpMode::UpDown, ArpMode::Stack})
    EXPECT_EQ(parseArpMode(arpModeName(m)), m);
  EXPECT_EQ(arpRateName(ArpRate::Eighth), "8n");
  EXPECT_EQ(parseArpRate("32n"), ArpRate::ThirtySecond);
  EXPECT_EQ(parseMidiInMode("Trigger"), MidiInMode::Trigger);
  EXPECT_EQ(parseAccidentals("flat"), Accidentals::Flat);
  EXPECT_EQ(parseResizeSide("left"), ResizeSide::Left);
  EXPECT_FALSE(parseArpMode("up"));
  EXPECT_FALSE(parseAccidentals("Sharp"));
}

}  // namespace
}  // namespace zandiro
