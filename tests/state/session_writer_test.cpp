/*
 * Checks that SessionWriter keeps the stored session text in step with the Store under a virtual
 * clock. Each test builds a writer over the fixture's store, a counting key-value store and manual
 * timers, then changes the store, moves the clock and calls flush() before reading what reached
 * storage. Together the cases pin down the writer's contract: a write at start-up, a skipped write
 * when the text is unchanged, coalescing within an interval, writing off the constructing thread,
 * back-off after a refused write, and a final write when the writer is destroyed. A separate cost
 * test counts allocations per pointer move.
 */
#include "state/session_writer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "allocation_counter.h"
#include "counting_key_value_store.h"
#include "engine/voicing.h"
#include "manual_timers.h"
#include "state/share_link.h"
#include "store_test_support.h"

namespace zandiro {
namespace {

using namespace store_test;

// Changes are gathered for 0.25 s before a write, and a refused write is retried after 1 s,
// doubling up to 8 s; the bounds the tests check are worked out from these values.
constexpr SessionWriterTiming kTiming{
    .coalesceSeconds = 0.25, .firstRetrySeconds = 1, .longestRetrySeconds = 8};

// Builds the text the writer should have stored for the store's current state, with the same
// sessionText call, so any difference means a stale or missing write.
std::string expectedText(const Store& store) {
  return sessionText(store.state(), store.state().userVoicings);
}

// A missing key is parsed as the JSON text "null", so a test that runs before the first write
// reads a null value instead of failing to parse.
Json parsedSession(const KeyValueStore& storage) {
  return Json::parse(storage.get(std::string(kSessionKey)).value_or("null"));
}

// Moves the virtual clock in small steps, giving the writer's thread real
// time in between, until `condition` holds. The real-time bound only keeps a
// broken writer from hanging the run.
bool runUntil(ManualTimers& timers, const std::function<bool()>& condition) {
  // The limit is wall-clock time, separate from the virtual clock, so a writer that never meets
  // the condition ends the loop with false.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    // Each round moves the virtual clock by 0.05 s and sleeps 1 ms so the writer's thread can act
    // on any timer that fired.
    timers.advance(0.05);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

class SessionWriterTest : public ::testing::Test {
 protected:
  // An empty string stands for a session that has not been written yet.
  std::string stored() const { return storage.get(std::string(kSessionKey)).value_or(""); }

  // Members are built in declaration order, and each test creates its writer afterwards as a
  // local, so the writer is always destroyed before the store and storage it refers to.
  Store store{fakeServices()};
  CountingKeyValueStore storage;
  ManualTimers timers;
};

TEST_F(SessionWriterTest, WritesAtStartAndAfterChangesOfStoredFieldsOnly) {
  // The tests read storage right after flush(), so they rely on flush() having finished any
  // pending write by the time it returns.
  SessionWriter writer(store, storage, timers.callAfter(), kTiming);
  writer.flush();
  EXPECT_EQ(storage.writes, 1) << "once after start-up";
  EXPECT_EQ(stored(), expectedText(store));

  // The checks below show that none of these five setters changes the session text, so the writer
  // skips the write even though the store changed.
  store.setBpm(120);
  store.select(2);
  store.setLoop(false);
  store.setMetronomeEnabled(true);
  store.setComplexity(Complexity::Sevenths);
  timers.advance(1);
  writer.flush();
  EXPECT_EQ(storage.writes, 1) << "the session text did not change";

  // Each entry changes one field that the session text holds, and its name labels any failure
  // through SCOPED_TRACE.
  const std::vector<std::pair<const char*, std::function<void()>>> storedChanges{
      {"arpDotted", [&] { store.setArpDotted(true); }},
      {"volume", [&] { store.setVolume(-3); }},
      {"lockKey", [&] { store.setLockKey(true); }},
      {"locked", [&] { store.toggleLocked(0); }},
      {"progression", [&] { store.addChord(); }},
      {"userVoicings",
       [&] {
         store.restoreUserVoicings({{"Wide", {1}}});
       }},
  };
  for (const auto& [field, change] : storedChanges) {
    SCOPED_TRACE(field);
    // Every stored change, flushed at once, must cost exactly one write and leave the current text
    // on disk.
    const int writes = storage.writes;
    change();
    writer.flush();
    EXPECT_EQ(storage.writes, writes + 1);
    EXPECT_EQ(stored(), expectedText(store));
  }
}

TEST_F(SessionWriterTest, WritesOnAThreadOfItsOwn) {
  SessionWriter writer(store, storage, timers.callAfter(), kTiming);
  store.addChord();
  writer.flush();
  ASSERT_GE(storage.writes, 1);
  // CountingKeyValueStore notes whether any write ran on the thread that constructed it, which
  // here is the thread making the changes.
  EXPECT_FALSE(storage.writtenOnMakersThread) << "no disk work on the interface thread";
}

TEST_F(SessionWriterTest, ALaterChangeIsWrittenWhenTheIntervalEnds) {
  Chord custom = chordOf("custom", 0, "Major");
  // Fixed notes give extractVoicing a voicing to turn into the preset "USER 1".
  custom.customNotes = std::vector<int>{48, 64, 79};
  store.setProgression({custom});
  SessionWriter writer(store, storage, timers.callAfter(), kTiming);
  writer.flush();

  store.extractVoicing(0);
  ASSERT_EQ(store.state().userVoicings.names(), std::vector<std::string>{"USER 1"});
  // No flush is called here, so the preset can only reach storage through the writer's own timer
  // firing as the clock advances.
  EXPECT_TRUE(runUntil(timers, [&] {
    return parsedSession(storage)["userVoicings"].contains("USER 1");
  })) << "a newly extracted preset is stored without any further change";
  // With 0.05 s steps, the write must land within the 0.25 s interval plus one second of virtual
  // time.
  EXPECT_LE(timers.now(), kTiming.coalesceSeconds + 1);
  EXPECT_EQ(parsedSession(storage)["userVoicings"]["USER 1"],
            Json(*store.state().userVoicings.find("USER 1")));
}

TEST_F(SessionWriterTest, ABurstOfAHundredChangesGivesAFewWritesAndTheLastStateOnDisk) {
  SessionWriter writer(store, storage, timers.callAfter(), kTiming);
  writer.flush();
  const int before = storage.writes;
  // Volumes run from -1 down to -40 and repeat, and changes 0, 10, …, 90 add 10 chords, all
  // without the clock moving.
  for (int change = 0; change < 100; ++change) {
    store.setVolume(-(change % 40) - 1);
    if (change % 10 == 0) store.addChord();
  }
  timers.advance(2);
  writer.flush();
  // A burst with no time between changes may cost the write at its start and one more at flush, so
  // at most 2.
  EXPECT_LE(storage.writes - before, 2);
  EXPECT_EQ(stored(), expectedText(store));
  // The fake services start with four chords, and 4 + 10 additions gives 14.
  EXPECT_EQ(store.state().progression.size(), 14u);
}

// The volume strip sends a whole decibel value at nearly every pointer move.
TEST_F(SessionWriterTest, DraggingTheVolumeStripForASecondWritesAFewTimes) {
  SessionWriter writer(store, storage, timers.callAfter(), kTiming);
  writer.flush();
  // A full second of quiet ends the interval left over from start-up, so the first move of the
  // drag is written at once.
  timers.advance(1);
  const int before = storage.writes;
  for (int move = 0; move < 100; ++move) {
    store.setVolume(-(move % 40) - 1);
    // 100 moves of 0.01 s cover one virtual second, which is four 0.25 s intervals.
    timers.advance(0.01);
  }
  writer.flush();
  // The first move at once, one per interval after it, and the last.
  EXPECT_LE(storage.writes - before, 1 + 4 + 1);
  EXPECT_EQ(parsedSession(storage)["volume"], store.state().volume);
  EXPECT_FALSE(store.canUndo()) << "volume is no history field";
}

TEST_F(SessionWriterTest, DraggingACardEdgeWritesNothingAndLeavesTheWorkAsItWas) {
  SessionWriter writer(store, storage, timers.callAfter(), kTiming);
  writer.flush();
  const int writes = storage.writes;
  const uint64_t revision = store.revision();
  // The address of the chord storage shows later whether the progression was ever copied or
  // replaced.
  const Chord* chords = store.state().progression.data();
  int heard = 0;
  // The subscription lives until the end of the test, so every notification during the drag is
  // counted.
  const Subscription listener = store.subscribe([&] { ++heard; });

  for (int move = 0; move < 100; ++move) {
    store.setDraggingResize(1, ResizeSide::Right, move * 1.5);
    timers.advance(0.01);
  }
  // The last move, number 99, sets a delta of 99 × 1.5 = 148.5 pixels.
  EXPECT_EQ(store.view().draggingResizeDeltaPx, 99 * 1.5);
  // Passing no card ends the drag, which is the 101st notification counted below.
  store.setDraggingResize(std::nullopt, ResizeSide::Right, 0);
  writer.flush();

  EXPECT_EQ(heard, 101) << "the card row still hears every move";
  EXPECT_EQ(storage.writes, writes);
  // An unchanged revision shows the resize drag is view state, outside the stored session and the
  // history.
  EXPECT_EQ(store.revision(), revision);
  EXPECT_EQ(store.state().progression.data(), chords) << "the state was never copied";
  EXPECT_FALSE(store.canUndo());
}

// Measured in allocations: a copy of the progression or a serialised session
// shows up as many, and in proportion to the chords.
TEST(SessionWriterCost, APointerMoveCostsTheSameWhateverTheSessionHolds) {
  // Each gesture is one pointer move of a different control, all of which must do work that does
  // not grow with the size of the progression.
  const struct {
    const char* name;
    std::function<void(Store&, int move)> move;
  } gestures[]{
      {"card edge", [](Store& s, int move) { s.setDraggingResize(1, ResizeSide::Left, move); }},
      {"volume strip", [](Store& s, int move) { s.setVolume(-(move % 40) - 1); }},
      {"loop bracket", [](Store& s, int move) { s.setLoopRange(1 + move % 3, 12); }},
  };
  for (const auto& [name, move] : gestures) {
    SCOPED_TRACE(name);
    // Builds a fresh store with the given number of chords, lets start-up writes settle, then
    // counts only this thread's allocations over 100 moves.
    const auto allocationsOfADrag = [&move](size_t chords) {
      Store store(fakeServices());
      Progression progression;
      for (size_t k = 0; k < chords; ++k)
        progression.push_back(chordOf("c" + std::to_string(k), static_cast<int>(k % 12), "m7"));
      store.setProgression(std::move(progression));
      MemoryKeyValueStore storage;
      ManualTimers timers;
      SessionWriter writer(store, storage, timers.callAfter(), kTiming);
      writer.flush();
      timers.advance(1);
      writer.flush();
      // Move 0 happens outside the count because it is handed on at once, while the counted moves
      // fall inside the coalescing interval.
      move(store, 0);  // the first change after a quiet spell is handed on at once
      const uint64_t before = allocationsOnThisThread();
      for (int step = 1; step <= 100; ++step) move(store, step);
      return allocationsOnThisThread() - before;
    };
    // Equal counts for 400 and 4 chords show that no move copies the progression or serialises the
    // session on the calling thread.
    EXPECT_EQ(allocationsOfADrag(400), allocationsOfADrag(4));
  }
}

TEST_F(SessionWriterTest, ARefusedWriteIsReportedAndTriedAgainUntilItSucceeds) {
  // From here on every set call fails with this message until refuseWrites is given no value.
  storage.refuseWrites("No space left on device");
  SessionWriter writer(store, storage, timers.callAfter(), kTiming);
  writer.flush();
  // The failed write at start-up is shown in the status line with the storage's own message.
  EXPECT_EQ(store.statusText(), "⚠️ Could not save the session: No space left on device");

  // The workbench goes on; a full disk is asked again with back-off, not at
  // every edit.
  const int attempts = storage.writes;
  for (int edit = 0; edit < 100; ++edit) {
    store.setArpMode(edit % 2 == 0 ? ArpMode::Up : ArpMode::Down);
    timers.advance(0.1);
    // 100 edits of 0.1 s run ten virtual seconds, and the sleep lets the writer's thread act on
    // each timer that fired.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the writer's turn
  }
  EXPECT_EQ(store.state().arpMode, ArpMode::Down);
  // Retries after 1, 2 and 4 s fall at about 1, 3 and 7 s, and the next one lies past 10 s, so
  // four attempts leaves some slack.
  EXPECT_LE(storage.writes - attempts, 4) << "after 1, 2 and 4 seconds, not at every edit";

  // Space is freed; undo and redo come back to the very state once refused,
  // which must still reach the disk.
  storage.refuseWrites(std::nullopt);
  // Undo then redo lands on the state that was refused before, so the writer must not treat it as
  // already stored.
  store.undo();
  store.redo();
  ASSERT_TRUE(runUntil(timers, [&] { return stored() == expectedText(store); }));
  // Once a write succeeds after a failure, the status line reports that the session is saved
  // again.
  ASSERT_TRUE(runUntil(timers, [&] { return store.statusText() == kSavedAgainText; }));
  EXPECT_EQ(store.statusText(), "The session is saved again");
  EXPECT_EQ(parsedSession(storage)["arpMode"], "Down");
}

TEST_F(SessionWriterTest, TheLastStateIsWrittenWhenTheWriterGoes) {
  {
    SessionWriter writer(store, storage, timers.callAfter(), kTiming);
    writer.flush();
    store.addChord();
    store.setVolume(-5);
    // The changes were made inside the coalescing interval, so they are not yet stored while the
    // writer still exists.
    EXPECT_NE(stored(), expectedText(store)) << "still inside the interval";
  }
  // Destroying the writer writes the last state without any flush or timer.
  EXPECT_EQ(stored(), expectedText(store));
}

TEST_F(SessionWriterTest, AShareLinkInTheAddressWinsOverTheStoredSession) {
  Store earlier(fakeServices());
  earlier.setProgression(aMinorChords());
  // A stored session with a different progression is put in place first, so the test can tell
  // which source won.
  ASSERT_TRUE(storage.set(std::string(kSessionKey), sessionText(earlier.state(), {})).ok());
  // The fragment carries one chord, so a single chord after start-up shows the link, not the
  // stored session, was loaded.
  EXPECT_EQ(restoreAtStartUp(store, storage, "#2~M0.100~0.16.4.0.0.8", {}),
            StartUpSource::SharedLink);
  ASSERT_EQ(store.state().progression.size(), 1u);
  EXPECT_EQ(store.statusText(), "Loaded from shared link");

  SessionWriter writer(store, storage, timers.callAfter(), kTiming);
  writer.flush();
  // The writer's first write replaces the older stored session with the one loaded from the link.
  EXPECT_EQ(parsedSession(storage)["progression"].size(), 1u)
      << "the shared session replaces the stored one";
}

}  // namespace
}  // namespace zandiro
