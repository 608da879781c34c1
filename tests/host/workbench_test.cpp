/*
 * Checks how a Workbench starts and keeps its session: the store it builds, the sound engine that
 * mirrors the store's playback settings, and session storage in a key-value store. restoreSession
 * takes the share-link fragment first, then the session stored under kSessionKey, and otherwise
 * starts fresh with four chords; it returns which source it used. saveSessionNow writes the
 * current state at once, and destroying the workbench writes the latest state as well. Every test
 * gives it the fixture's in-memory storage, a fake clipboard and a MIDI backend without system
 * ports.
 */
#include "host/workbench.h"

#include <gtest/gtest.h>

#include "midi/memory_midi_backend.h"
#include "state/memory_key_value_store.h"
#include "state/session.h"
#include "state/share_link.h"
#include "ui/ui_test_support.h"

namespace zandiro {
namespace {

// No system MIDI ports in tests.
WorkbenchOptions quietMidi() { return {.midiBackend = std::make_shared<MemoryMidiBackend>()}; }

// The fragment runs from the first '#' to the end, later hashes included; text with no '#' at all,
// such as a command-line flag, gives an empty fragment.
TEST(ShareLinkFragment, IsEverythingFromTheFirstHash) {
  EXPECT_EQ(shareLinkFragment("https://zandiro.app/#v=2&p=abc"), "#v=2&p=abc");
  EXPECT_EQ(shareLinkFragment("#v=2#more"), "#v=2#more");
  EXPECT_EQ(shareLinkFragment("--verbose"), "");
  EXPECT_EQ(shareLinkFragment(""), "");
}

class WorkbenchTest : public ui_test::GuiTest {
 protected:
  // A session stored by an earlier run: two chords, the key locked to A minor.
  void storeEarlierSession() {
    // The session is built from a real store's state, then its mood, anchor and key lock fields
    // are overwritten in the JSON before it is stored.
    Store earlier;
    earlier.setProgression(ui_test::chords({{9, "Minor"}, {4, "Major"}}));
    Json session = sessionToJson(earlier.state(), {});
    session["mood"] = "Minor";
    session["anchor"] = 9;
    session["lockKey"] = true;
    ASSERT_TRUE(storage.set(std::string(kSessionKey), session.dump()).ok());
  }

  MemoryKeyValueStore storage;
  std::shared_ptr<ui_test::FakeClipboard> clipboard = std::make_shared<ui_test::FakeClipboard>();
};

TEST_F(WorkbenchTest, StartsWithFourFreshChordsAndHandsTheEngineItsSettings) {
  Workbench workbench(storage, clipboard, quietMidi());
  EXPECT_EQ(workbench.store().state().progression.size(), 4u);
  // The engine gets the store's settings from construction, before any setter runs.
  EXPECT_EQ(workbench.soundEngine().playbackSettings(), workbench.store().playbackSettings());
}

TEST_F(WorkbenchTest, TheEngineFollowsEveryPlaybackChange) {
  Workbench workbench(storage, clipboard, quietMidi());
  workbench.store().setBpm(133);
  // Each setter reaches the engine straight away, with no save or restore in between.
  EXPECT_EQ(workbench.soundEngine().playbackSettings().bpm, 133);
  workbench.store().setArpMode(ArpMode::Up);
  workbench.store().setMetronomeEnabled(true);
  workbench.store().setSynthTone(75);
  const auto& settings = workbench.soundEngine().playbackSettings();
  EXPECT_EQ(settings.arpMode, ArpMode::Up);
  EXPECT_TRUE(settings.metronomeEnabled);
  EXPECT_EQ(settings.synthTone, 75);
  workbench.store().undo();  // the arpeggiator comes back with the history
  // Undo changes the store's playback settings through its history, and the engine receives that
  // change as well.
  EXPECT_EQ(workbench.soundEngine().playbackSettings(), workbench.store().playbackSettings());
}

TEST_F(WorkbenchTest, RestoresTheStoredSession) {
  storeEarlierSession();
  Workbench workbench(storage, clipboard, quietMidi());
  // With an empty fragment, the stored two-chord A minor session is used and the status says so.
  EXPECT_EQ(workbench.restoreSession(""), StartUpSource::StoredSession);
  const auto& state = workbench.store().state();
  ASSERT_EQ(state.progression.size(), 2u);
  EXPECT_EQ(state.progression[0].root, 9);
  EXPECT_EQ(state.anchor, 9);
  EXPECT_EQ(state.mood, Mode::Minor);
  EXPECT_TRUE(state.lockKey);
  EXPECT_EQ(workbench.store().statusText(), "Restored session");
}

TEST_F(WorkbenchTest, ALinkWinsOverTheStoredSessionAndIsStoredInItsPlace) {
  storeEarlierSession();
  const Progression shared = ui_test::chords({{2, "Minor"}, {7, "Major"}, {0, "Major"}});
  const std::string link =
      buildShareLink(shared, Mode::Major, 0, 110, {false, false, false}, ArpMode::Off, "Close", {});
  Workbench workbench(storage, clipboard, quietMidi());
  // The link's three chords and 110 BPM replace the stored two-chord session.
  EXPECT_EQ(workbench.restoreSession(shareLinkFragment(link)), StartUpSource::SharedLink);
  const auto& state = workbench.store().state();
  ASSERT_EQ(state.progression.size(), 3u);
  EXPECT_EQ(state.progression[0].root, 2);
  EXPECT_EQ(state.bpm, 110);

  workbench.saveSessionNow();
  const auto stored = storage.get(std::string(kSessionKey));
  ASSERT_TRUE(stored.has_value());
  // Saving writes the linked progression over the earlier stored session.
  EXPECT_EQ(Json::parse(*stored)["progression"].size(), 3u);
}

TEST_F(WorkbenchTest, KeepsTheSessionStoredAfterEveryChange) {
  Workbench workbench(storage, clipboard, quietMidi());
  // Empty storage gives the initial source and four chords, so adding one makes five.
  EXPECT_EQ(workbench.restoreSession(""), StartUpSource::Initial);
  workbench.saveSessionNow();
  ASSERT_TRUE(storage.get(std::string(kSessionKey)).has_value());
  workbench.store().addChord();
  workbench.saveSessionNow();
  EXPECT_EQ(Json::parse(*storage.get(std::string(kSessionKey)))["progression"].size(), 5u);
}

// Changes inside the writer's interval reach the disk as the window closes.
TEST_F(WorkbenchTest, WritesTheLastStateWhenItGoes) {
  {
    // The workbench lives only in this scope; the chord and volume changes after the explicit save
    // reach storage only through its destruction.
    Workbench workbench(storage, clipboard, quietMidi());
    workbench.restoreSession("");
    workbench.saveSessionNow();
    workbench.store().addChord();
    workbench.store().setVolume(-9);
  }
  const Json stored = Json::parse(*storage.get(std::string(kSessionKey)));
  EXPECT_EQ(stored["progression"].size(), 5u);
  EXPECT_EQ(stored["volume"], -9);
}

TEST_F(WorkbenchTest, AnUnusableStoredSessionIsKeptAsideAndTheStartGoesOn) {
  // A progression given as a string cannot be read as a session.
  ASSERT_TRUE(storage.set(std::string(kSessionKey), R"({"progression":"C F G"})").ok());
  Workbench workbench(storage, clipboard, quietMidi());
  EXPECT_EQ(workbench.restoreSession(""), StartUpSource::UnusableSession);
  EXPECT_EQ(workbench.store().state().progression.size(), 4u);
  // The unreadable text is kept unchanged under its own key, while the start goes on with four
  // fresh chords.
  EXPECT_EQ(storage.get(std::string(kUnreadableSessionKey)), R"({"progression":"C F G"})");
}

TEST_F(WorkbenchTest, AnUnusableLinkFallsBackToTheStoredSession) {
  storeEarlierSession();
  Workbench workbench(storage, clipboard, quietMidi());
  // A fragment that is not a valid link falls back to the stored session, and the source reported
  // is the stored one.
  EXPECT_EQ(workbench.restoreSession("#not-a-link"), StartUpSource::StoredSession);
  EXPECT_EQ(workbench.store().state().progression.size(), 2u);
}

}  // namespace
}  // namespace zandiro
