/*
 * Tests Commands, the user actions layered on a Store: each command changes the store and usually
 * sets its status, and some also reach outside through the master volume callback or the system
 * clipboard. CommandsRig wires the store and the commands to one fake clipboard and records every
 * level passed to setMasterVolume. Clipboard writes answer through callbacks, so a copy's status
 * appears only when the answer comes; the lifetime tests use a clipboard that holds those
 * callbacks to show that an answer after the commands are destroyed leaves the store alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands_rig.h"
#include "fake_system_clipboard.h"
#include "state/commands.h"
#include "state/store.h"
#include "store_test_support.h"

namespace zandiro {
namespace {

using namespace store_test;

// C Am F G in C major, four beats each.
Progression cAmFG() {
  return {chordOf("c", 0, "Major"), chordOf("am", 9, "Minor"), chordOf("f", 5, "Major"),
          chordOf("g", 7, "Major")};
}

class CommandsTest : public ::testing::Test, protected CommandsRig {
 protected:
  // Shorthand so the assertions read the store's current state.
  const WorkbenchState& state() const { return store.state(); }
};

TEST_F(CommandsTest, MuteRemembersTheVolumeAndUnmuteBringsItBack) {
  store.setVolume(-12);

  // Muting leaves volume at -12 and keeps it in preMuteVolume; only the master level drops to
  // kMutedLevelDb.
  commands.toggleMute();
  EXPECT_TRUE(state().isMuted);
  EXPECT_EQ(state().preMuteVolume, -12);
  EXPECT_EQ(state().volume, -12);
  EXPECT_EQ(store.statusText(), "Muted master audio");

  commands.toggleMute();
  EXPECT_FALSE(state().isMuted);
  EXPECT_EQ(state().volume, -12);
  EXPECT_EQ(store.statusText(), "Unmuted master audio");
  // masterLevels lists the setMasterVolume calls in order: the muted level, then the restored -12.
  EXPECT_EQ(masterLevels, (std::vector<double>{kMutedLevelDb, -12}));
}

TEST_F(CommandsTest, UnmuteRestoresTheRememberedLevelNotTheCurrentVolume) {
  // As a restored session may leave it: muted, with the volume field moved on.
  store.setIsMuted(true);
  store.setPreMuteVolume(-6);
  store.setVolume(-30);

  commands.toggleMute();
  EXPECT_EQ(state().volume, -6);
  EXPECT_EQ(masterLevels, (std::vector<double>{-6}));
}

TEST_F(CommandsTest, FlagTogglesReportTheNewState) {
  struct Case {
    const char* name;
    // Member pointers let one loop drive each toggle and read its flag.
    void (Commands::*toggle)();
    bool WorkbenchState::*flag;
    const char* turnedOn;
    const char* turnedOff;
  };
  const std::vector<Case> cases{
      {"metronome", &Commands::toggleMetronome, &WorkbenchState::metronomeEnabled,
       "Enabled metronome click", "Disabled metronome click"},
      {"MIDI arm", &Commands::toggleMidiInputArmed, &WorkbenchState::midiInArmed,
       "Armed MIDI step input", "Disarmed MIDI step input"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (commands.*c.toggle)();
    // Both flags start off, so the first toggle turns each on.
    EXPECT_TRUE(state().*c.flag);
    EXPECT_EQ(store.statusText(), c.turnedOn);
    (commands.*c.toggle)();
    EXPECT_FALSE(state().*c.flag);
    EXPECT_EQ(store.statusText(), c.turnedOff);
  }
}

TEST_F(CommandsTest, StatusStaysUntilTheNextHistoryChange) {
  store.setProgression(cAmFG());
  commands.setStatus("Hello");
  EXPECT_EQ(store.statusText(), "Hello");
  EXPECT_EQ(state().lastAction, "Loaded progression");

  // Changing tempo keeps "Hello" because bpm is outside the history; toggleLocked replaces it with
  // its own action text.
  store.setBpm(120);  // not a history field
  EXPECT_EQ(store.statusText(), "Hello");

  store.toggleLocked(0);
  EXPECT_EQ(store.statusText(), "Locked chord 1");

  commands.setStatusOverride("Override");
  commands.setStatusOverride(std::nullopt);
  // Clearing the override shows the last action again.
  EXPECT_EQ(store.statusText(), "Locked chord 1");
}

TEST_F(CommandsTest, SelectAllSelectsInIndexOrder) {
  store.setProgression(cAmFG());
  // select takes indices in any order; selectAll replaces them with every index in ascending
  // order.
  store.select(std::vector<int>{2, 0});

  commands.selectAll();
  EXPECT_EQ(state().selected, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(store.statusText(), "Selected all chords");
}

TEST_F(CommandsTest, LockCommandsActOnTheSelection) {
  store.setProgression(cAmFG());
  store.select(std::vector<int>{1, 3});

  // Only the selected chords 1 and 3 flip; toggleAllLocks(true) sets every chord whatever the
  // selection.
  commands.toggleSelectedLocks();
  EXPECT_EQ(state().locked, (std::vector<bool>{false, true, false, true}));
  commands.toggleSelectedLengthLocks();
  EXPECT_EQ(state().lengthLocked, (std::vector<bool>{false, true, false, true}));
  commands.toggleAllLocks(true);
  EXPECT_EQ(state().locked, (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(store.statusText(), "Locked all chords");
}

class LoopSelectionTest : public CommandsTest {
 protected:
  void SetUp() override {
    store.setProgression(chordsOfLengths({4, 2, 3, 4}));
    // Chords 1 and 2 start at beats 4 and 6, and chord 2 lasts 3 beats, so the span ends at 9.
    store.select(std::vector<int>{2, 1});  // beats 4 to 9
  }
};

TEST_F(LoopSelectionTest, LoopsTheSpanOfTheSelectionThenClearsItOnTheSameSpan) {
  commands.toggleLoopSelection();
  EXPECT_EQ(state().loopStart, 4);
  EXPECT_EQ(state().loopEnd, 9);
  EXPECT_TRUE(state().loop);
  EXPECT_EQ(store.statusText(), "Looped selection (2 chords)");

  // A second toggle over the same active span turns off both the loop and its brackets; a third
  // loops the span again.
  commands.toggleLoopSelection();
  EXPECT_FALSE(state().loop);
  EXPECT_FALSE(state().loopBracketsEnabled);
  EXPECT_EQ(store.statusText(), "Deactivated loop");

  commands.toggleLoopSelection();
  EXPECT_TRUE(state().loop);
  EXPECT_TRUE(state().loopBracketsEnabled);
}

TEST_F(LoopSelectionTest, OnlyAnActiveLoopOverTheSameSpanIsCleared) {
  struct Case {
    const char* name;
    bool loop;
    bool brackets;
    int start;
    int end;
  };
  // Each case differs from an active, bracketed loop on 4 to 9 in one way, so the toggle loops the
  // selection instead of clearing it; 13 is the sum of all lengths.
  const std::vector<Case> cases{
      {"loop off", false, true, 4, 9},
      {"brackets off", true, false, 4, 9},
      {"other span", true, true, 4, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store.setLoopRange(c.start, c.end);
    store.setLoop(c.loop);
    store.setLoopBracketsEnabled(c.brackets);

    commands.toggleLoopSelection();
    EXPECT_TRUE(state().loop);
    EXPECT_TRUE(state().loopBracketsEnabled);
    EXPECT_EQ(state().loopStart, 4);
    EXPECT_EQ(state().loopEnd, 9);
  }
}

TEST_F(CommandsTest, LoopSelectionWithNothingSelectedDoesNothing) {
  store.setProgression({});
  commands.setStatus("before");
  // With no chords there is nothing to loop: the status and the loop flag stay as they were.
  commands.toggleLoopSelection();
  EXPECT_EQ(store.statusText(), "before");
  EXPECT_TRUE(state().loop);
}

TEST_F(CommandsTest, RomanNumeralsAreCopiedRelativeToTheStoredKeyRoot) {
  store.setProgression(cAmFG());
  // Anchor 0 is the key root, so C Am F G reads I, vi, IV, V.
  store.setAnchor(0);
  commands.copyRomanNumerals();
  EXPECT_EQ(clipboard->text, "I - vi - IV - V");
  EXPECT_EQ(store.statusText(), "Copied Roman Numeral analysis to clipboard");

  store.select(std::vector<int>{3, 0});
  // The primary chord is the first index given to select, chord 3 here, so G gives V.
  commands.copyPrimaryRomanNumeral();
  EXPECT_EQ(clipboard->text, "V");
  EXPECT_EQ(store.statusText(), "Copied Roman Numeral to clipboard");
}

TEST_F(CommandsTest, RefusedRomanNumeralCopyLeavesTheStatusAlone) {
  store.setProgression(cAmFG());
  clipboard->refuses = true;
  commands.setStatus("before");

  commands.copyRomanNumerals();
  commands.copyPrimaryRomanNumeral();
  // Both refused writes still count as attempts, yet neither copy replaces the status.
  EXPECT_EQ(clipboard->writes, 2);
  EXPECT_EQ(store.statusText(), "before");
}

TEST_F(CommandsTest, CopyPutsSymbolsInIndexOrderAndTheRecordsInTheInternalClipboard) {
  store.setProgression(
      {chordOf("bb", 10, "Major"), chordOf("c", 0, "Minor"), chordOf("eb", 3, "maj7")});
  store.setAccidentals(Accidentals::Flat);
  store.select(std::vector<int>{2, 0});

  // Selected as 2 then 0, the chords are written in index order and spelled with flats as set.
  commands.copySelectionToClipboard();
  EXPECT_EQ(clipboard->text, "Bb Ebmaj7");
  ASSERT_TRUE(state().clipboard);
  EXPECT_EQ(idsOf(*state().clipboard), (std::vector<std::string>{"bb", "eb"}));
  EXPECT_EQ(store.statusText(), "Copied 2 chords");
}

TEST_F(CommandsTest, CutWritesTheSymbolsOfTheChordsItRemoves) {
  store.setProgression(cAmFG());
  store.select(std::vector<int>{3, 1});

  // Cut removes Am and G and writes their symbols in index order.
  commands.cutSelectionToClipboard();
  EXPECT_EQ(clipboard->text, "Am G");
  EXPECT_EQ(idsOf(state().progression), (std::vector<std::string>{"c", "f"}));
  EXPECT_EQ(store.statusText(), "Cut 2 chords");
}

TEST_F(CommandsTest, RefusedChordCopyStillCopiesInternally) {
  store.setProgression(cAmFG());
  clipboard->refuses = true;
  // With the system write refused, the records still reach the internal clipboard and the status
  // still reports the copy.
  commands.copySelectionToClipboard();
  EXPECT_EQ(store.statusText(), "Copied chord");
  EXPECT_TRUE(state().clipboard);
}

// A clipboard that answers writes only when told.
class SlowClipboard : public SystemClipboard {
 public:
  // Keeps each write's callback unanswered until the test calls it.
  std::vector<WriteDone> pending;
  void readText(ReadDone done) override { done(std::nullopt); }
  void writeText(std::string, WriteDone done) override { pending.push_back(std::move(done)); }
};

TEST(CommandsLifetimeTest, AClipboardAnswerAfterTheCommandsAreGoneIsDropped) {
  auto slow = std::make_shared<SlowClipboard>();
  Store store{fakeServices()};
  store.setProgression(cAmFG());
  {
    // The commands are destroyed before the clipboard answers; the later answer must not touch the
    // store, so the status set while waiting survives.
    Commands commands{store, {.setMasterVolume = nullptr, .systemClipboard = slow}};
    commands.copyRomanNumerals();
    store.setLastAction("while waiting");
  }
  ASSERT_EQ(slow->pending.size(), 1u);
  slow->pending.front()(true);
  EXPECT_EQ(store.statusText(), "while waiting");
}

TEST(CommandsLifetimeTest, ALateAnswerSetsTheStatusWhenItComes) {
  auto slow = std::make_shared<SlowClipboard>();
  Store store{fakeServices()};
  Commands commands{store, {.setMasterVolume = nullptr, .systemClipboard = slow}};
  store.setProgression(cAmFG());

  commands.copyRomanNumerals();
  // While the write is pending the status is unchanged; it changes only when the answer arrives.
  EXPECT_EQ(store.statusText(), "Loaded progression");
  slow->pending.front()(true);
  EXPECT_EQ(store.statusText(), "Copied Roman Numeral analysis to clipboard");
}

}  // namespace
}  // namespace zandiro
