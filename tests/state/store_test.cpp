/*
 * Checks the Store's core mechanics: the status text and its override, undo and redo, observer
 * subscriptions, the revision counter, playback settings, the effective key and view-only state.
 * History writes clear the override and record undo steps. Changes outside the history, such as
 * bpm, leave both the override and the redo list alone. Observers hear changes, including
 * view-only ones, but not no-op calls, and a table-driven test holds many setters to that no-op
 * rule.
 */
#include "state/store.h"

#include <gtest/gtest.h>

#include <functional>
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

  // Bpm, volume and selection are not history writes, so the override survives them.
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
  // An empty override counts as none.
  store.setLastActionOverride("");
  EXPECT_EQ(store.statusText(), "Generated a new progression");
  store.setLastActionOverride("Error: Could not read file");
  EXPECT_EQ(store.statusText(), "Error: Could not read file");
  store.setLastActionOverride(std::nullopt);
  EXPECT_EQ(store.statusText(), "Generated a new progression");
}

TEST_F(StoreTest, EqualListsStillRecordAStepAndEmptyTheRedoList) {
  // Sets up a redo step.
  store.setComplexity(Complexity::Sevenths);
  store.undo();
  ASSERT_TRUE(store.canRedo());
  // Unlike an equal scalar value, writing an equal lock list still records a step and drops the
  // redo step.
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

  // Each call here is a no-op: index 9 is out of range, index -1 is invalid, the panel is closed
  // for the suggestion, and an empty selection is refused while chords exist.
  store.toggleLocked(9);
  store.insertAt(-1);
  store.applySuggestion(chordOf("s", 0, "Major"), "I");
  store.select(std::vector<int>{});
  EXPECT_EQ(calls, 2);

  // After unsubscribing, changes no longer reach the callback.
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
  // The handle was destroyed at the closing brace, so only the earlier change was heard.
  store.setLoop(true);
  EXPECT_EQ(calls, 1);

  Subscription survivor;
  {
    Store shortLived(fakeServices());
    // The handle is moved out of the block and outlives its store.
    survivor = shortLived.subscribe([&] { ++calls; });
  }
  survivor.unsubscribe();  // the store is gone: nothing to reach, nothing to break
  EXPECT_EQ(calls, 1);
}

TEST_F(StoreTest, AnObserverSeesTheNewStateAndMayActOnTheStore) {
  std::vector<double> heard;
  const Subscription subscription = store.subscribe([&] {
    heard.push_back(store.playbackSettings().bpm);
    // Setting bpm inside the callback notifies again with the new state. 300 is heard, then
    // clamped to 200 and heard again; at 200 the check fails, which ends the recursion.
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
  // Field order: bpm, arp mode, rate, triplet, dotted, retrigger, metronome, synth time, synth
  // tone.
  EXPECT_EQ(store.playbackSettings(), (PlaybackSettings{132, ArpMode::UpDown, ArpRate::ThirtySecond,
                                                        true, true, false, true, 70, 20}));
}

TEST_F(StoreTest, TheEffectiveKeyIsTheStoredKeyOnlyWhileLocked) {
  store.setProgression(ebMajorChords());
  // While the key is unlocked, the effective key is the one detected from the chords.
  EXPECT_EQ(store.effectiveKey(), detectKey(state().progression));
  store.setLockKey(true);
  // Once locked, the effective key is the stored anchor and mood.
  store.setAnchor(9);
  store.setMood(Mode::Minor);
  EXPECT_EQ(store.effectiveKey(), (Key{9, Mode::Minor}));
}

TEST_F(StoreTest, SetupPanelsOpenOneAtATime) {
  store.setShowAudioSetup(true);
  // Opening one setup panel closes the one already open.
  store.setShowLoopSetup(true);
  EXPECT_FALSE(state().view.showAudioSetup);
  EXPECT_TRUE(state().view.showLoopSetup);
  store.setShowArpSetup(true);
  store.setShowMidiSetup(true);
  EXPECT_TRUE(state().view.showMidiSetup);
  EXPECT_FALSE(state().view.showArpSetup);
  // Closing the open panel does not reopen an earlier one.
  store.setShowMidiSetup(false);
  EXPECT_FALSE(state().view.showAudioSetup || state().view.showMidiSetup ||
               state().view.showLoopSetup || state().view.showArpSetup);
}

TEST_F(StoreTest, TheCardMenuOpensTheCardPopover) {
  // Opening a card menu also sets the active popover to Card, and closing it clears both.
  store.setOpenCardMenuIndex(2);
  EXPECT_EQ(state().view.openCardMenuIndex, 2);
  EXPECT_EQ(state().view.activePopover, Popover::Card);
  store.setOpenCardMenuIndex(std::nullopt);
  EXPECT_FALSE(state().view.openCardMenuIndex);
  EXPECT_FALSE(state().view.activePopover);
}

TEST_F(StoreTest, MidiTriggersHoldEachChordOnce) {
  store.setMidiTrigger(2, true);
  store.setMidiTrigger(0, true);
  // A repeated trigger is not added twice, and the list keeps the order of first triggers.
  store.setMidiTrigger(2, true);
  EXPECT_EQ(state().midiTriggered, (std::vector<int>{2, 0}));
  store.setMidiTrigger(2, false);
  // Releasing a chord that is not held changes nothing.
  store.setMidiTrigger(3, false);
  EXPECT_EQ(state().midiTriggered, std::vector<int>{0});
}

// A setter given what the state already holds commits nothing: no observer
// call, no undo step, no new revision (so no session write).
TEST(StoreSetters, AnUnchangedValueCommitsNothing) {
  using Setter = std::function<void(Store&)>;
  // Each entry names a setter, an optional prepare step and a call that repeats the current value.
  const struct {
    const char* name;
    Setter prepare;  // brings the state to where the call changes nothing
    Setter call;
  } setters[]{
      {"setBpm", {}, [](Store& s) { s.setBpm(s.state().bpm); }},
      {"setLoop", {}, [](Store& s) { s.setLoop(s.state().loop); }},
      {"setAccidentals", {}, [](Store& s) { s.setAccidentals(s.state().accidentals); }},
      {"setArpMode", {}, [](Store& s) { s.setArpMode(s.state().arpMode); }},
      {"setArpRetrigger", {}, [](Store& s) { s.setArpRetrigger(s.state().arpRetrigger); }},
      {"setSynthTone", {}, [](Store& s) { s.setSynthTone(s.state().synthTone); }},
      {"setVolume", {}, [](Store& s) { s.setVolume(s.state().volume); }},
      {"setIsMuted", {}, [](Store& s) { s.setIsMuted(s.state().isMuted); }},
      {"setMidiOutPort", [](Store& s) { s.setMidiOutPort("port-1"); },
       [](Store& s) { s.setMidiOutPort("port-1"); }},
      {"setMidiInChannel", {}, [](Store& s) { s.setMidiInChannel(s.state().midiInChannel); }},
      {"setMidiError", {}, [](Store& s) { s.setMidiError(std::nullopt); }},
      {"setEditingNotes",
       [](Store& s) {
         s.setEditingNotes({60, 64});
       },
       [](Store& s) {
         s.setEditingNotes({60, 64});
       }},
      {"setLastActionOverride", [](Store& s) { s.setLastAction("Copied chord"); },
       [](Store& s) { s.setLastAction("Copied chord"); }},
      {"setMidiTrigger", {}, [](Store& s) { s.setMidiTrigger(1, false); }},
      {"setLoopRange",
       {},
       [](Store& s) { s.setLoopRange(s.state().loopStart, s.state().loopEnd); }},
      {"setSuggestionsStayMode", {}, [](Store& s) { s.setSuggestionsStayMode(false); }},
      {"closeSuggestions", {}, [](Store& s) { s.closeSuggestions(); }},
      {"setMood", [](Store& s) { s.setMood(Mode::Minor); },
       [](Store& s) { s.setMood(Mode::Minor); }},
      {"setComplexity", [](Store& s) { s.setComplexity(Complexity::Sevenths); },
       [](Store& s) { s.setComplexity(Complexity::Sevenths); }},
      {"setLockKey", [](Store& s) { s.setLockKey(true); }, [](Store& s) { s.setLockKey(true); }},
      {"setActivePopover", {}, [](Store& s) { s.setActivePopover(std::nullopt); }},
      {"setOpenCardMenuIndex", [](Store& s) { s.setOpenCardMenuIndex(2); },
       [](Store& s) { s.setOpenCardMenuIndex(2); }},
      {"setDraggingResize", [](Store& s) { s.setDraggingResize(1, ResizeSide::Left, 12); },
       [](Store& s) { s.setDraggingResize(1, ResizeSide::Left, 12); }},
      {"setShowLoopSetup", [](Store& s) { s.setShowLoopSetup(true); },
       [](Store& s) { s.setShowLoopSetup(true); }},
  };
  // Each setter gets a fresh store, so entries cannot affect each other.
  for (const auto& [name, prepare, call] : setters) {
    SCOPED_TRACE(name);
    Store store(fakeServices());
    store.setComplexity(Complexity::Extensions);
    store.undo();                               // a redo step that a recorded change would discard
    store.setLastActionOverride(std::nullopt);  // else a history write would clear it
    if (prepare) prepare(store);
    // Undo, revision and view are captured after prepare, so only the call itself is measured.
    const bool couldUndo = store.canUndo();
    const uint64_t revision = store.revision();
    const ViewState view = store.view();
    int heard = 0;
    const Subscription subscription = store.subscribe([&] { ++heard; });

    call(store);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(store.revision(), revision);
    EXPECT_EQ(store.canUndo(), couldUndo);
    // A prepare step may itself record a change and drop the redo step, so the redo check applies
    // only to entries without one.
    EXPECT_TRUE(store.canRedo() || prepare) << "the redo list stays";
    // View state is compared too, since some setters write only view fields.
    EXPECT_TRUE(store.view() == view);
  }
}

TEST(StoreSetters, AViewChangeIsHeardButIsNoChangeOfTheWork) {
  Store store(fakeServices());
  const uint64_t revision = store.revision();
  int heard = 0;
  const Subscription subscription = store.subscribe([&] { ++heard; });
  // A resize drag, a card menu and a setup panel are view-only changes: each notifies observers
  // but moves neither the revision nor the undo history.
  store.setDraggingResize(2, ResizeSide::Left, 40);
  store.setOpenCardMenuIndex(1);
  store.setShowArpSetup(true);
  EXPECT_EQ(heard, 3);
  EXPECT_EQ(store.revision(), revision);
  EXPECT_FALSE(store.canUndo());
  store.setBpm(90);
  // A work change such as bpm advances the revision by exactly one.
  EXPECT_EQ(store.revision(), revision + 1);
}

TEST_F(StoreTest, SettingNamesReadBackExactly) {
  for (ArpMode m : {ArpMode::Off, ArpMode::Up, ArpMode::Down, ArpMode::UpDown, ArpMode::Stack})
    EXPECT_EQ(parseArpMode(arpModeName(m)), m);
  EXPECT_EQ(arpRateName(ArpRate::Eighth), "8n");
  EXPECT_EQ(parseArpRate("32n"), ArpRate::ThirtySecond);
  EXPECT_EQ(parseMidiInMode("Trigger"), MidiInMode::Trigger);
  EXPECT_EQ(parseAccidentals("flat"), Accidentals::Flat);
  EXPECT_EQ(parseResizeSide("left"), ResizeSide::Left);
  // Parsing is exact, so lowercase "up" and capitalised "Sharp" are rejected.
  EXPECT_FALSE(parseArpMode("up"));
  EXPECT_FALSE(parseAccidentals("Sharp"));
}

}  // namespace
}  // namespace zandiro
