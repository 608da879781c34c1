/*
 * Tests how a session is written to a key-value store, restored into a Store at start-up, and set
 * aside when it cannot be used. sessionToJson and sessionText write a WorkbenchState;
 * restoreSession reads kSessionKey back, repairing or dropping bad parts, and passes the master
 * level it sets to a callback. restoreAtStartUp also weighs a link fragment, and an unusable or
 * oversized session is moved to kUnreadableSessionKey. Several tests write through a SessionWriter
 * on manual timers and flush, so they see what the workbench itself stores.
 */
#include "state/session.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "counting_key_value_store.h"
#include "engine/voicing.h"
#include "hostile_json.h"
#include "manual_timers.h"
#include "state/memory_key_value_store.h"
#include "state/session_writer.h"
#include "state/share_link.h"
#include "store_test_support.h"

namespace zandiro {
namespace {

using namespace store_test;

// One false lock flag per chord keeps locked as long as the progression.
WorkbenchState stateWith(Progression chords) {
  WorkbenchState state;
  state.locked = std::vector<bool>(chords.size(), false);
  state.progression = std::move(chords);
  return state;
}

// The JSON form with no voicing presets; tests edit its members before storing it.
Json storedSessionOf(Progression chords) { return sessionToJson(stateWith(std::move(chords)), {}); }

// storage counts its calls and can refuse writes; masterLevels records each level restore hands to
// the sound engine.
class SessionTest : public ::testing::Test {
 protected:
  void storeSession(const Json& session) { storeText(session.dump()); }
  void storeText(const std::string& text) {
    ASSERT_TRUE(storage.set(std::string(kSessionKey), text).ok());
  }
  RestoreOutcome restore() {
    return restoreSession(store, storage, [this](double level) { masterLevels.push_back(level); });
  }
  const WorkbenchState& state() const { return store.state(); }

  Store store{fakeServices()};
  CountingKeyValueStore storage;
  std::vector<double> masterLevels;
};

TEST_F(SessionTest, TheValueListsItsMembersInTheirFixedOrder) {
  WorkbenchState state = stateWith({chordOf("a", 0, "Major"), chordOf("b", 9, "Minor")});
  state.locked = {true};  // shorter than the progression: one flag per chord is written
  state.volume = -6;
  state.preMuteVolume = -2.5;
  // Presets are given out of alphabetical order so the output can show they keep the order they
  // were registered in.
  const Json session = sessionToJson(state, {{"Wide", {0, 1}}, {"Alpha", {-1}}});

  std::vector<std::string> members;
  for (const auto& [name, value] : session.items()) members.push_back(name);
  EXPECT_EQ(members, (std::vector<std::string>{"progression", "mood", "anchor", "locked", "lockKey",
                                               "arpMode", "arpRate", "arpTriplet", "arpDotted",
                                               "arpRetrigger", "volume", "isMuted", "preMuteVolume",
                                               "userVoicings"}));
  EXPECT_EQ(session["progression"][1], chordToJson(state.progression[1]));
  // Two chords with one flag: the missing flag is written as false.
  EXPECT_EQ(session["locked"].dump(), "[true,false]");
  EXPECT_EQ(session["arpRate"], "8n");
  EXPECT_EQ(session["volume"].dump(), "-6");
  EXPECT_EQ(session["preMuteVolume"].dump(), "-2.5");
  EXPECT_EQ(session["userVoicings"].dump(), R"({"Wide":[0,1],"Alpha":[-1]})")
      << "presets in the order they were registered";
  EXPECT_EQ(sessionText(state, {}).find_first_of("\n "), std::string::npos)
      << "written without indentation";
}

TEST_F(SessionTest, ALockedAMinorSessionKeepsItsKeyWhateverTheChordsSuggest) {
  // C, F, G7 and C suggest C major, yet the locked key of anchor 9 in Minor must win, and only the
  // first chord is selected after the restore.
  Json session = storedSessionOf({chordOf("c", 0, "Major"), chordOf("f", 5, "Major"),
                                  chordOf("g", 7, "7"), chordOf("c2", 0, "Major")});
  session["mood"] = "Minor";
  session["anchor"] = 9;
  session["lockKey"] = true;
  storeSession(session);

  EXPECT_EQ(restore(), RestoreOutcome::Restored);
  EXPECT_EQ(state().anchor, 9);
  EXPECT_EQ(state().mood, Mode::Minor);
  EXPECT_TRUE(state().lockKey);
  EXPECT_EQ(store.effectiveKey(), (Key{9, Mode::Minor}));
  EXPECT_EQ(store.statusText(), "Restored session");
  EXPECT_EQ(idsOf(state().progression), (std::vector<std::string>{"c", "f", "g", "c2"}));
  EXPECT_EQ(state().selected, std::vector<int>{0});
}

TEST_F(SessionTest, TheSpellingFollowsTheRestoredKey) {
  // An F chord with anchor 5 gives flat spelling; lockKey is never set, so the default off is
  // read.
  Json session = storedSessionOf({chordOf("f", 5, "Major")});
  session["anchor"] = 5;
  storeSession(session);
  restore();
  EXPECT_EQ(state().accidentals, Accidentals::Flat);
  EXPECT_FALSE(state().lockKey) << "the stored lock stays off";
}

// The global voicing is Drop 2: a chord holding it without a custom mark returns as Close, a chord
// marked custom keeps Drop 3, a chord with its own notes keeps Drop 2, and the global voicing
// returns as Close.
TEST_F(SessionTest, ChordsFollowingDropTwoBeforeARestartComeBackInClose) {
  Chord follows = chordOf("follows", 0, "Major");
  follows.voicing = "Drop 2";
  Chord card = chordOf("card", 5, "Major");
  card.voicing = "Drop 3";
  card.isCustomVoicing = true;
  Chord custom = chordOf("custom", 7, "Major");
  custom.voicing = "Drop 2";
  custom.customNotes = std::vector<int>{55, 62, 71};
  WorkbenchState before = stateWith({follows, card, custom});
  before.voicing = "Drop 2";
  storeSession(sessionToJson(before, {}));

  restore();
  EXPECT_EQ(state().voicing, "Close");
  ASSERT_EQ(state().progression.size(), 3u);
  EXPECT_EQ(state().progression[0].voicing, "Close");
  EXPECT_EQ(state().progression[1].voicing, "Drop 3");
  EXPECT_EQ(state().progression[2].voicing, "Drop 2");
}

// Tempo, complexity, voicing, length locks and loop range are not stored, so they come back as
// 100, Triads, Close and all false; the loop spans every restored chord: 4 + 4 + 2 = 10 beats.
TEST_F(SessionTest, WhatIsNotStoredStartsAfreshAndTheLoopCoversTheRestoredChords) {
  Store before(fakeServices());
  MemoryKeyValueStore disk;
  ManualTimers timers;
  SessionWriter writer(before, disk, timers.callAfter());
  before.setProgression(chordsOfLengths({4, 4, 2}));
  before.setLengthLocked({true, true, true});
  before.setBpm(150);
  before.setComplexity(Complexity::Sevenths);
  before.setLoopRange(2, 4);
  before.setVoicing("Spread");
  // flush writes now, without waiting for the timers.
  writer.flush();

  restoreSession(store, disk, {});
  EXPECT_EQ(state().bpm, 100);
  EXPECT_EQ(state().complexity, Complexity::Triads);
  EXPECT_EQ(state().voicing, "Close");
  EXPECT_EQ(state().lengthLocked, std::vector<bool>(3, false));
  EXPECT_EQ(state().loopStart, 0);
  EXPECT_EQ(state().loopEnd, 10);
}

TEST_F(SessionTest, EveryStoredFieldComesBackThroughTheWriter) {
  Store before(fakeServices());
  MemoryKeyValueStore disk;
  ManualTimers timers;
  SessionWriter writer(before, disk, timers.callAfter());
  before.setProgression(aMinorChords());
  before.setLockKey(true);
  before.setAnchor(9);
  before.setMood(Mode::Minor);
  // Locking the second of four chords gives {false, true, false, false} after the restore.
  before.toggleLocked(1);
  before.setArpMode(ArpMode::Stack);
  before.setArpRate(ArpRate::Sixteenth);
  before.setArpTriplet(true);
  before.setArpDotted(true);
  before.setArpRetrigger(false);
  before.setVolume(-12);
  before.setPreMuteVolume(-12);
  before.setIsMuted(true);
  before.restoreUserVoicings({{"Wide", {0, 1, 1}}});
  writer.flush();
  const WorkbenchState saved = before.state();

  std::vector<double> levels;
  EXPECT_EQ(restoreSession(store, disk, [&](double level) { levels.push_back(level); }),
            RestoreOutcome::Restored);
  ASSERT_EQ(state().progression.size(), saved.progression.size());
  for (size_t k = 0; k < saved.progression.size(); ++k) {
    EXPECT_EQ(state().progression[k].id, saved.progression[k].id);
    EXPECT_TRUE(sameChord(state().progression[k], saved.progression[k])) << k;
  }
  EXPECT_EQ(state().anchor, 9);
  EXPECT_EQ(state().mood, Mode::Minor);
  EXPECT_TRUE(state().lockKey);
  EXPECT_EQ(state().locked, (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(state().arpMode, ArpMode::Stack);
  EXPECT_EQ(state().arpRate, ArpRate::Sixteenth);
  EXPECT_TRUE(state().arpTriplet);
  EXPECT_TRUE(state().arpDotted);
  EXPECT_FALSE(state().arpRetrigger);
  EXPECT_EQ(state().volume, -12);
  EXPECT_TRUE(state().isMuted);
  EXPECT_EQ(state().preMuteVolume, -12);
  // Muted at -12, the engine is sent -60, not the stored volume.
  EXPECT_EQ(levels, std::vector<double>{-60}) << "a muted session stays silent";
  EXPECT_EQ(state().userVoicings.names(), std::vector<std::string>{"Wide"});
  EXPECT_EQ(presetOffsets(store, "Wide"), (std::vector<int>{0, 1, 1}));
  EXPECT_EQ(store.statusText(), "Restored session");
}

// Unmuted, the engine gets the stored volume itself: -7.
TEST_F(SessionTest, AnUnmutedSessionSetsTheSoundEngineToItsVolume) {
  Json session = storedSessionOf({chordOf("c", 0, "Major")});
  session["volume"] = -7;
  session["isMuted"] = false;
  storeSession(session);
  restore();
  EXPECT_EQ(masterLevels, std::vector<double>{-7});
}

// Traced: chord b has an unknown type and is dropped; c's root "2" is read as 2 and its 99 beats
// become 16. "minor" is not an exact mode name, so Major stays; anchor 14 comes back as 2. Unknown
// arp names fall back to Off and Eighth, the text "true" to false, volume 40 to 6 and -100 to -40.
// Preset offsets round (1.6 to 2), 1e9 becomes 10, an empty list is kept, and lists holding text
// or flags are dropped.
TEST_F(SessionTest, UnreadablePartsAreDroppedOrRepairedSilently) {
  const Json session = Json::parse(R"({
    "progression": [{"id": "a", "root": 0, "type": "Major"},
                    {"id": "b", "root": 0, "type": "NotAQuality"},
                    {"id": "c", "root": "2", "type": "m7", "durationBeats": 99}],
    "mood": "minor", "anchor": 14,
    "locked": [true, "yes", false],
    "arpMode": "Sideways", "arpRate": "64n", "arpTriplet": "true",
    "volume": 40, "preMuteVolume": -100,
    "userVoicings": {"Good": [0, 1.6, -2], "Text": "x", "Mixed": [1, "2"],
                     "Flag": [true], "Huge": [1e9], "Empty": []}
  })");
  storeSession(session);

  EXPECT_EQ(restore(), RestoreOutcome::Restored);
  EXPECT_EQ(idsOf(state().progression), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(state().progression[1].root, 2);
  EXPECT_EQ(state().progression[1].durationBeats, 16);
  EXPECT_EQ(state().mood, Mode::Major) << "mode names are exact";
  EXPECT_EQ(state().anchor, 2);
  EXPECT_EQ(state().locked, (std::vector<bool>{true, false}));
  EXPECT_EQ(state().arpMode, ArpMode::Off);
  EXPECT_EQ(state().arpRate, ArpRate::Eighth);
  EXPECT_FALSE(state().arpTriplet);
  EXPECT_EQ(state().volume, 6) << "never louder than the volume control goes";
  EXPECT_EQ(state().preMuteVolume, -40);
  EXPECT_EQ(state().userVoicings.names(), (std::vector<std::string>{"Good", "Huge", "Empty"}));
  EXPECT_EQ(presetOffsets(store, "Good"), (std::vector<int>{0, 2, -2}));
  EXPECT_EQ(presetOffsets(store, "Huge"), std::vector<int>{10});
  EXPECT_FALSE(presetOffsets(store, "Mixed"));
  // A repaired session is not rewritten: the stored text stays as it was.
  EXPECT_EQ(storage.get(std::string(kSessionKey)), session.dump()) << "a usable session stays";
}

TEST_F(SessionTest, AnUnusableSessionIsKeptAsideAndTheInitialStateStays) {
  // A truncated text, an empty one, an array, no chords, no readable chord, and chords given as a
  // string.
  const std::vector<std::string> unusable{
      "{\"progression\":[{\"root\":0,",
      "",
      "[]",
      R"({"progression":[]})",
      R"({"progression":[{"root":0,"type":"Nope"},{"type":"Major"}]})",
      R"({"progression":"C F G"})",
  };
  // Each must replace the older copy under kUnreadableSessionKey, clear kSessionKey, and leave the
  // initial progression with nothing to undo.
  for (const std::string& text : unusable) {
    SCOPED_TRACE(text);
    Store fresh(fakeServices());
    const Progression initial = fresh.state().progression;
    MemoryKeyValueStore disk;
    ASSERT_TRUE(disk.set(std::string(kSessionKey), text).ok());
    ASSERT_TRUE(disk.set(std::string(kUnreadableSessionKey), "an older copy").ok());

    EXPECT_EQ(restoreSession(fresh, disk, {}), RestoreOutcome::Unusable);
    EXPECT_FALSE(disk.get(std::string(kSessionKey)));
    EXPECT_EQ(disk.get(std::string(kUnreadableSessionKey)), text);
    EXPECT_EQ(idsOf(fresh.state().progression), idsOf(initial));
    EXPECT_EQ(fresh.statusText(), "Generated a new progression");
    EXPECT_FALSE(fresh.canUndo());
  }
}

// Refused before anything walks them: kept aside like any unusable session,
// and the start goes on with the initial state.
TEST_F(SessionTest, AHostileSessionIsKeptAsideUnread) {
  Json padded = storedSessionOf(aMinorChords());
  // Padding the size limit into an extra member pushes the whole text past it.
  padded["notes"] = std::string(kMaxSessionBytes, 'x');
  const struct {
    const char* name;
    std::string text;
  } hostile[]{
      {"nested 50,000 levels deep", deeplyNestedSession()},
      {"longer than a session may be", padded.dump()},
  };
  for (const auto& [name, text] : hostile) {
    SCOPED_TRACE(name);
    Store fresh(fakeServices());
    const Progression initial = fresh.state().progression;
    MemoryKeyValueStore disk;
    ASSERT_TRUE(disk.set(std::string(kSessionKey), text).ok());

    // With an empty fragment the stored session is the only source, and it is refused.
    EXPECT_EQ(restoreAtStartUp(fresh, disk, "", {}), StartUpSource::UnusableSession);
    EXPECT_FALSE(disk.get(std::string(kSessionKey)));
    EXPECT_TRUE(disk.get(std::string(kUnreadableSessionKey)) == text) << "kept as it was";
    EXPECT_EQ(idsOf(fresh.state().progression), idsOf(initial));
    EXPECT_FALSE(fresh.canUndo());
  }
}

// When the copy cannot be written, the session stays under its own key and no copy exists, so a
// failed write loses nothing.
TEST_F(SessionTest, AnUnusableSessionStaysWhenItsCopyCannotBeWritten) {
  storeText("{not json");
  storage.refuseWrites("Read-only file system");
  EXPECT_EQ(restore(), RestoreOutcome::Unusable);
  EXPECT_EQ(storage.get(std::string(kSessionKey)), "{not json");
  EXPECT_FALSE(storage.get(std::string(kUnreadableSessionKey)));
}

// The restore can be undone back to the initial progression with the arp mode Off.
TEST_F(SessionTest, TheRestoreCanBeUndoneBackToTheInitialProgression) {
  const Progression initial = state().progression;
  Json session = storedSessionOf(aMinorChords());
  session["arpMode"] = "Up";
  storeSession(session);
  restore();
  ASSERT_TRUE(store.canUndo());
  while (store.canUndo()) store.undo();
  EXPECT_EQ(idsOf(state().progression), idsOf(initial));
  EXPECT_EQ(state().arpMode, ArpMode::Off);
}

TEST_F(SessionTest, WithoutAUsableLinkTheStoredSessionIsRestored) {
  // None of these fragments loads, so the stored session is restored; with nothing stored, the
  // start goes on with the initial state.
  for (const char* fragment : {"", "#", "#nonsense", "#2~M0.100~0.16.4"}) {
    SCOPED_TRACE(fragment);
    Store fresh(fakeServices());
    MemoryKeyValueStore disk;
    ASSERT_TRUE(disk.set(std::string(kSessionKey), storedSessionOf(aMinorChords()).dump()).ok());
    EXPECT_EQ(restoreAtStartUp(fresh, disk, fragment, {}), StartUpSource::StoredSession);
    EXPECT_EQ(idsOf(fresh.state().progression), idsOf(aMinorChords()));
  }
  Store fresh(fakeServices());
  MemoryKeyValueStore empty;
  EXPECT_EQ(restoreAtStartUp(fresh, empty, "#nonsense", {}), StartUpSource::Initial);
}

// Joins times copies of piece with separator between them and none at the end; zero times gives an
// empty string.
std::string joined(std::string_view piece, size_t times, char separator) {
  std::string text;
  for (size_t k = 0; k < times; ++k) {
    if (k > 0) text += separator;
    text += piece;
  }
  return text;
}

// A link in the address that carries more than the workbench takes stores
// nothing of itself, says which figure it passed, and the start goes on as for
// any fragment that is no link.
TEST_F(SessionTest, AnOverloadedLinkAtStartUpIsRefusedWithItsFigure) {
  // Each link is one over a limit: 257 presets against 256 and 100,001 chords against 100,000,
  // figures written with thousands separators.
  const struct {
    const char* fragment;
    std::string link;
    std::string status;
  } cases[]{
      {"257 presets", "#2~M0.100~0.16.4.0.0.8~U" + joined("0", 257, '\''),
       "The link was not loaded: too many voicing presets: 257, at most 256"},
      {"100,001 chords", "#2~M0.100~" + joined("0.16.4.0.0.8", 100'001, '_'),
       "The link was not loaded: too many chords: 100,001, at most 100,000"},
  };
  for (const auto& [name, link, status] : cases) {
    SCOPED_TRACE(name);
    // Run with and without a stored session: a refused link stores no presets and leaves the
    // status naming its figure either way.
    for (const bool stored : {true, false}) {
      Store fresh(fakeServices());
      const Progression initial = fresh.state().progression;
      MemoryKeyValueStore disk;
      if (stored)
        ASSERT_TRUE(
            disk.set(std::string(kSessionKey), storedSessionOf(aMinorChords()).dump()).ok());
      EXPECT_EQ(restoreAtStartUp(fresh, disk, link, {}),
                stored ? StartUpSource::StoredSession : StartUpSource::Initial);
      EXPECT_EQ(idsOf(fresh.state().progression), idsOf(stored ? aMinorChords() : initial));
      EXPECT_TRUE(fresh.state().userVoicings.empty());
      EXPECT_EQ(fresh.statusText(), status);
    }
  }
}

// A stored session holds at most the chords a link may carry: one over is
// kept aside whole, with the figure on the status line; one at the limit, as
// the workbench writes it, is restored.
TEST_F(SessionTest, AStoredSessionOverTheChordLimitIsKeptAsideWithItsFigure) {
  // One stored chord is copied to exactly the limit and to one more; only the larger count is set
  // aside.
  const Json one = storedSessionOf(aMinorChords())["progression"][0];
  for (const size_t chords : {mostCarried(Carried::Chords), mostCarried(Carried::Chords) + 1}) {
    SCOPED_TRACE(chords);
    Json session = storedSessionOf(aMinorChords());
    session["progression"] = Json::array();
    for (size_t k = 0; k < chords; ++k) session["progression"].push_back(one);
    const std::string text = session.dump();
    Store fresh(fakeServices());
    const Progression initial = fresh.state().progression;
    MemoryKeyValueStore disk;
    ASSERT_TRUE(disk.set(std::string(kSessionKey), text).ok());

    const StartUpSource source = restoreAtStartUp(fresh, disk, "", {});
    if (chords <= mostCarried(Carried::Chords)) {
      EXPECT_EQ(source, StartUpSource::StoredSession);
      EXPECT_EQ(fresh.state().progression.size(), chords);
      continue;
    }
    EXPECT_EQ(source, StartUpSource::UnusableSession);
    EXPECT_TRUE(disk.get(std::string(kUnreadableSessionKey)) == text) << "kept as it was";
    EXPECT_EQ(idsOf(fresh.state().progression), idsOf(initial));
    EXPECT_EQ(fresh.statusText(),
              "The stored session was kept aside: too many chords: 100,001, at most 100,000");
  }
}

// Removing the stored session moves its text to kUnreadableSessionKey and leaves other keys, such
// as the theme, in place.
TEST_F(SessionTest, ResettingTheStoredSessionKeepsACopyAndTheTheme) {
  storeText("{\"progression\":[]}");
  ASSERT_TRUE(storage.set(std::string(kThemeKey), "dark").ok());
  ASSERT_TRUE(removeStoredSession(storage).ok());
  EXPECT_FALSE(storage.get(std::string(kSessionKey)));
  EXPECT_EQ(storage.get(std::string(kUnreadableSessionKey)), "{\"progression\":[]}");
  EXPECT_EQ(storage.get(std::string(kThemeKey)), "dark");
}

}  // namespace
}  // namespace zandiro
