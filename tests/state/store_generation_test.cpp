/*
 * Drives a Store built from fake services through its generation and key commands, then checks the
 * resulting WorkbenchState, status text and undo history. Each test starts from the store's
 * initial four-chord progression or replaces it through load, whose chords carry the ids "a", "b",
 * "c" and so on. A surviving id therefore shows that a chord was kept rather than regenerated.
 * Expected chords come from generateProgression or generateChord called with constantDraw, so a
 * match shows the store generated with the same mode, complexity and previous-chord role.
 * expectFitted checks the voicing fit that regeneration gives each unlocked chord after the first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/generator.h"
#include "engine/voicing.h"
#include "model/pitch.h"
#include "state/loop_follow.h"
#include "state/store.h"
#include "store_test_support.h"
#include "theory/harmonic_function.h"
#include "theory/key_detection.h"

namespace zandiro {
namespace {

using namespace store_test;

// Each test gets its own store. load replaces the progression with chords of the given beat
// lengths through setProgression, so it also resets locks, selection and suggestions, as tested
// further down.
class StoreGenerationTest : public ::testing::Test {
 protected:
  Store store{fakeServices()};

  void load(const std::vector<int>& beats) { store.setProgression(chordsOfLengths(beats)); }
  const WorkbenchState& state() const { return store.state(); }
};

// Every unlocked chord after the first sits where fitToPrevious puts it.
void expectFitted(const Progression& p, const std::vector<bool>& locked) {
  // Starts at 1 because the first chord has no predecessor to fit to. Locked chords are skipped
  // because regeneration leaves their placement alone.
  for (size_t k = 1; k < p.size(); ++k) {
    if (locked[k]) continue;
    const VoicingFit fit = fitToPrevious(p[k - 1], p[k]);
    EXPECT_EQ(p[k].inversion, fit.inversion) << "chord " << k;
    EXPECT_EQ(p[k].octave, fit.octave) << "chord " << k;
  }
}

TEST_F(StoreGenerationTest, StartsWithFourFreshChordsInCMajor) {
  // The initial progression is what generateProgression gives for four C major triads, so roots
  // and types must match chord by chord. The voicing is the default Close.
  const Progression expected =
      generateProgression(Mode::Major, Complexity::Triads, 4, constantDraw);
  ASSERT_EQ(state().progression.size(), 4u);
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(state().progression[k].root, expected[k].root);
    EXPECT_EQ(state().progression[k].type, expected[k].type);
    EXPECT_EQ(state().progression[k].voicing, "Close");
  }
  EXPECT_EQ(state().locked, std::vector<bool>(4, false));
  // The initial loop spans the whole progression, from beat 0 to its total length.
  EXPECT_EQ(state().loopEnd, totalBeats(state().progression));
  EXPECT_EQ(store.statusText(), "Generated a new progression");
  // Building the initial state records no undo step.
  EXPECT_FALSE(store.canUndo());
}

TEST_F(StoreGenerationTest, RegenerateKeepsLockedChordsAndLockedLengths) {
  // Beats 2, 3, 5, 6: chord c (5 beats) becomes fully locked and chord b (3 beats) only
  // length-locked.
  load({2, 3, 5, 6});
  Progression old = state().progression;
  old[2].octave = 7;  // far from where a fit would put it
  store.setProgression(old);
  store.setLocked({false, false, true, false});
  store.setLengthLocked({false, true, false, false});

  store.regenerate();
  const Progression& p = state().progression;
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[2].id, "c");
  // The locked chord keeps even its far-off octave 7, so regeneration must not refit it.
  EXPECT_TRUE(sameChord(p[2], old[2]));
  // Chord b is regenerated although its length is locked.
  EXPECT_NE(p[1].id, "b");
  // The kept lengths are b's 3 and c's 5. The two free chords come back at 4 beats each, giving 4,
  // 3, 5, 4.
  EXPECT_EQ(durationsOf(p), (std::vector<int>{4, 3, 5, 4}));
  EXPECT_EQ(state().locked, (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(state().lengthLocked, (std::vector<bool>{false, true, false, false}));
  expectFitted(p, state().locked);
  // Three counts chords 0, 1 and 3: a length lock does not protect a chord from regeneration.
  EXPECT_EQ(store.statusText(), "Regenerated 3 unlocked chords");
}

TEST_F(StoreGenerationTest, RegenerateCountsTheChordsItRenewed) {
  struct Case {
    std::vector<bool> locked;
    const char* status;
  };
  // All locked gives its own message instead of a count of 0, and one chord uses the singular.
  for (const Case& c : {Case{{true, true, true, true}, "All chords are locked"},
                        Case{{true, false, true, true}, "Regenerated 1 unlocked chord"},
                        Case{{false, false, true, true}, "Regenerated 2 unlocked chords"}}) {
    load({4, 4, 4, 4});
    store.setLocked(c.locked);
    store.regenerate();
    EXPECT_EQ(store.statusText(), c.status);
    // A chord keeps its original id exactly when it was locked.
    for (size_t k = 0; k < 4; ++k)
      EXPECT_EQ(state().progression[k].id == std::string(1, static_cast<char>('a' + k)),
                c.locked[k])
          << c.status << ", chord " << k;
  }
}

TEST_F(StoreGenerationTest, RegeneratePlacesFreshChordsInTheStoredKeyAndVoicing) {
  // With the key locked at anchor 2, regeneration writes in D minor. Each root is the C-based
  // generator root raised by 2 and wrapped by pitchClass.
  store.setLockKey(true);
  store.setAnchor(2);
  store.setMood(Mode::Minor);
  store.setComplexity(Complexity::Sevenths);
  store.setVoicing("Drop 2");
  store.regenerate(6);

  const Progression expected =
      generateProgression(Mode::Minor, Complexity::Sevenths, 6, constantDraw);
  const Progression& p = state().progression;
  ASSERT_EQ(p.size(), 6u);
  for (size_t k = 0; k < 6; ++k) {
    EXPECT_EQ(p[k].root, pitchClass(expected[k].root + 2));
    EXPECT_EQ(p[k].type, expected[k].type);
    EXPECT_EQ(p[k].voicing, "Drop 2");
  }
  EXPECT_EQ(state().locked.size(), 6u);
  // Six fresh chords of 4 beats make 24. The loop end follows because the loop spanned the whole
  // old progression.
  EXPECT_EQ(state().loopEnd, 24) << "a loop over everything stays over everything";
}

TEST_F(StoreGenerationTest, RegenerateToAnotherCountResizesTheLocks) {
  load({4, 4, 4, 4});
  store.setLocked({false, true, false, true});
  // Shrinking to two keeps the first two lock flags, so locked chord b survives at index 1.
  // Growing to five pads the list with unlocked entries.
  store.regenerate(2);
  EXPECT_EQ(state().locked, (std::vector<bool>{false, true}));
  EXPECT_EQ(idsOf(state().progression)[1], "b");
  store.regenerate(5);
  EXPECT_EQ(state().locked, (std::vector<bool>{false, true, false, false, false}));
}

TEST_F(StoreGenerationTest, RegenerateDoesNotLockTheKey) {
  store.setProgression(ebMajorChords());
  // Even though these chords detect as E-flat major, regeneration leaves the key unlocked and the
  // anchor at 0, unlike addChord below.
  store.regenerate();
  EXPECT_FALSE(state().lockKey);
  EXPECT_EQ(state().anchor, 0);
}

TEST_F(StoreGenerationTest, RegenerateSelectsByTheSelectionOrTheOpenSuggestions) {
  load({4, 4, 4, 4});
  // Chord 3 is selected with the panel closed. After shrinking to two chords the selection clamps
  // to the last one, index 1.
  store.select(3);
  store.regenerate(2);
  EXPECT_EQ(state().selected, std::vector<int>{1});
  EXPECT_EQ(state().lastSingleSelected, 1);
  EXPECT_FALSE(state().suggestionsIndex);

  load({4, 4, 4, 4});
  // With the panel on chord 1, both the selection and the panel stay on chord 1.
  store.setSuggestionsIndex(1);
  store.regenerate();
  EXPECT_EQ(state().selected, std::vector<int>{1});
  EXPECT_EQ(state().suggestionsIndex, SuggestionsPlace{1});

  // With the panel at the append place, the last chord (index 5 of six) is selected and the panel
  // stays at the append place.
  store.setSuggestionsIndex(std::nullopt);
  store.regenerate(6);
  EXPECT_EQ(state().selected, std::vector<int>{5});
  EXPECT_EQ(state().suggestionsIndex, SuggestionsPlace{});

  store.setProgression({});
  // The selection moves to chord 0 of the fresh four.
  store.regenerate();
  EXPECT_EQ(state().progression.size(), 4u) << "an empty progression regenerates four chords";
  EXPECT_EQ(state().selected, std::vector<int>{0});
}

TEST_F(StoreGenerationTest, RegenerateKeepsOpenSuggestionsOnAChord) {
  load({4, 4, 4, 4, 4, 4});
  // The panel is on chord 4 of six. After shrinking to three it moves to chord 2, the last one,
  // rather than turning into the append place.
  store.setSuggestionsIndex(4);
  store.regenerate(3);
  EXPECT_EQ(state().selected, std::vector<int>{2});
  EXPECT_EQ(state().suggestionsIndex, SuggestionsPlace{2})
      << "the panel points at a chord that exists";
}

TEST_F(StoreGenerationTest, RegenerateBelowOneChordDoesNothing) {
  const Progression before = state().progression;
  // A count of 0 leaves the chords alone and records no undo step.
  store.regenerate(0);
  EXPECT_EQ(idsOf(state().progression), idsOf(before));
  EXPECT_FALSE(store.canUndo());
}

TEST_F(StoreGenerationTest, AddChordFollowsTheLastChordsFunctionAndLocksTheKey) {
  store.setProgression(ebMajorChords());
  // The chords detect as E-flat major, while the stored key is still C major with the lock off.
  ASSERT_EQ(detectKey(ebMajorChords()), (Key{3, Mode::Major}));
  store.setVoicing("Spread");
  store.addChord();

  // The generator ran in the stored key (C major), from the last chord's role.
  const auto previous = parseHarmonicFunction(roleOf(ebMajorChords().back(), Mode::Major, 0));
  // The previous role is read in C major (anchor 0), so the expected chord carries no shift by the
  // detected root.
  const Chord expected =
      generateChord(Mode::Major, Complexity::Triads, previous, std::nullopt, constantDraw);
  const Chord& added = state().progression.back();
  EXPECT_EQ(state().progression.size(), 5u);
  EXPECT_EQ(added.root, expected.root);
  EXPECT_EQ(added.type, expected.type);
  EXPECT_EQ(added.voicing, "Spread");
  EXPECT_EQ(state().locked, std::vector<bool>(5, false));
  // The new chord at index 4 becomes the single selection.
  EXPECT_EQ(state().selected, std::vector<int>{4});
  EXPECT_EQ(state().lastSingleSelected, 4);
  EXPECT_EQ(store.statusText(), "Added chord");

  // After adding, the key is locked to the detected E-flat major, flat spelling included.
  EXPECT_TRUE(state().lockKey);
  EXPECT_EQ(state().anchor, 3);
  EXPECT_EQ(state().mood, Mode::Major);
  EXPECT_EQ(state().accidentals, Accidentals::Flat);
}

TEST_F(StoreGenerationTest, AddChordRaisesRootsByTheAnchor) {
  store.setLockKey(true);
  store.setAnchor(5);
  store.setProgression({});
  store.addChord();
  const Chord expected =
      generateChord(Mode::Major, Complexity::Triads, std::nullopt, std::nullopt, constantDraw);
  // With no chords before it there is no previous function. The generated root is raised by the
  // locked anchor 5 and wrapped into a pitch class.
  EXPECT_EQ(state().progression.at(0).root, pitchClass(expected.root + 5));
  EXPECT_EQ(state().anchor, 5) << "a locked key stays";
}

TEST_F(StoreGenerationTest, AddChordWithSuggestionsOpenKeepsThem) {
  load({4, 4, 4});
  // With the panel on chord 1, adding appends at the end without moving the selection or the
  // panel.
  store.setSuggestionsIndex(1);
  store.addChord();
  EXPECT_EQ(state().selected, std::vector<int>{1});
  EXPECT_EQ(state().suggestionsIndex, SuggestionsPlace{1});

  store.setSuggestionsIndex(std::nullopt);
  // In append mode the earlier addition made four chords, so this one makes five and the new last
  // one (index 4) is selected.
  store.addChord();
  EXPECT_EQ(state().selected, std::vector<int>{4});
  EXPECT_EQ(state().suggestionsIndex, SuggestionsPlace{});
}

TEST_F(StoreGenerationTest, InsertAtPutsAFreshChordAfterTheIndexAndShiftsTheLocks) {
  load({2, 3, 4, 5});
  store.setLocked({true, false, true, false});
  store.setLoopRange(5, 9);  // chord c
  // Inserting after index 0 puts the fresh chord at index 1. Chord a stays at 0, b moves to 2, and
  // the lock list gets an unlocked entry at 1.
  store.insertAt(0);
  EXPECT_EQ(state().progression.size(), 5u);
  EXPECT_EQ(idsOf(state().progression)[0], "a");
  EXPECT_EQ(idsOf(state().progression)[2], "b");
  EXPECT_EQ(state().locked, (std::vector<bool>{true, false, false, true, false}));
  EXPECT_EQ(state().selected, std::vector<int>{1});
  EXPECT_EQ(state().lastSingleSelected, 1);
  EXPECT_EQ(state().loopStart, 9) << "the loop follows chord c";
  // Chord c was at beats 5..9 and the new chord is 4 beats long, so the loop moves to 9..13.
  EXPECT_EQ(state().loopEnd, 13);
  EXPECT_EQ(store.statusText(), "Inserted chord");
  // Insertion locks the key.
  EXPECT_TRUE(state().lockKey);

  // Index 5 is past the last chord (index 4), so nothing is inserted.
  store.insertAt(5);
  EXPECT_EQ(state().progression.size(), 5u) << "no chord at that index";
}

TEST_F(StoreGenerationTest, SetProgressionGivesTheGlobalVoicingUnlessPreserved) {
  store.setVoicing("Open");
  Progression chords = chordsOfLengths({4, 4, 4});
  chords[0].voicing = "Shell";
  chords[1].voicing = "Guitar";
  chords[1].isCustomVoicing = true;
  chords[2].customNotes = std::vector<int>{60, 64, 67};

  // Chord 0 takes the global Open. Chord 1 keeps Guitar as a custom voicing, and chord 2, which
  // has custom notes, keeps the voicing it came with.
  store.setProgression(chords);
  EXPECT_EQ(state().progression[0].voicing, "Open");
  EXPECT_EQ(state().progression[1].voicing, "Guitar");
  EXPECT_EQ(state().progression[2].voicing, "Close") << "custom notes are a voicing of their own";
  EXPECT_EQ(store.statusText(), "Loaded progression");

  // A label becomes the status text, and preserveVoicing keeps each chord's own voicing.
  store.setProgression(chords, "Imported song.mid", {.preserveVoicing = true});
  EXPECT_EQ(state().progression[0].voicing, "Shell");
  EXPECT_EQ(store.statusText(), "Imported song.mid");
}

TEST_F(StoreGenerationTest, SetProgressionResetsLocksSelectionAndSuggestions) {
  load({4, 4, 4, 4});
  store.setLocked({true, true, true, true});
  store.setLengthLocked({true, false, false, false});
  store.setSuggestionsIndex(2);
  store.setLoopRange(4, 8);

  // The old locks, length locks, panel and key lock are all dropped, and the selection returns to
  // chord 0.
  store.setProgression(ebMajorChords(), "Entered chords");
  EXPECT_EQ(state().locked, std::vector<bool>(4, false));
  EXPECT_EQ(state().lengthLocked, std::vector<bool>(4, false));
  EXPECT_EQ(state().selected, std::vector<int>{0});
  EXPECT_EQ(state().lastSingleSelected, 0);
  EXPECT_FALSE(state().suggestionsIndex);
  EXPECT_FALSE(state().lockKey);
  EXPECT_EQ(state().loopStart, 4) << "boundaries of vanished chords keep their beats";
  EXPECT_EQ(state().loopEnd, 8);

  // An empty progression leaves nothing to select and pulls the loop to 0..0, since the range is
  // limited to the progression's length.
  store.setProgression({});
  EXPECT_TRUE(state().selected.empty());
  EXPECT_FALSE(state().lastSingleSelected);
  EXPECT_EQ(state().loopStart, 0);
  EXPECT_EQ(state().loopEnd, 0);
}

TEST_F(StoreGenerationTest, SetMoodWithTheKeyUnlockedMovesTheAnchorToTheDetectedRoot) {
  ASSERT_EQ(detectKey(ebMajorChords()), (Key{3, Mode::Major}));
  store.setProgression(ebMajorChords());
  // With the key unlocked, choosing a mood moves the anchor to the detected root 3 and picks flats
  // for E-flat major.
  store.setMood(Mode::Major);
  EXPECT_EQ(state().anchor, 3);
  EXPECT_EQ(state().accidentals, Accidentals::Flat);
  EXPECT_EQ(store.statusText(), "Mood → Major");
  EXPECT_FALSE(state().lockKey);

  // Locking the key reports its own status.
  store.setLockKey(true);
  EXPECT_EQ(store.statusText(), "Locked key");
}

TEST_F(StoreGenerationTest, SetMoodWithTheKeyLockedKeepsTheAnchor) {
  store.setProgression(ebMajorChords());
  store.setLockKey(true);
  // Locked: the anchor stays at C and only the mood changes.
  store.setMood(Mode::Minor);
  EXPECT_EQ(state().anchor, 0);
  EXPECT_EQ(state().mood, Mode::Minor);
  EXPECT_EQ(state().accidentals, Accidentals::Flat) << "C minor is written with flats";
  EXPECT_EQ(store.statusText(), "Mood → Minor");
}

TEST_F(StoreGenerationTest, SetAnchorTakesTheDetectedModeUnlessTheKeyIsLocked) {
  store.setProgression(aMinorChords());
  ASSERT_EQ(detectKey(aMinorChords()), (Key{9, Mode::Minor}));
  // setAnchor must clear this override even though it writes no status.
  store.setLastAction("Copied chord");
  // 14 wraps to pitch class 2. With the key unlocked, the mode comes from the detected key, which
  // is minor.
  store.setAnchor(14);
  EXPECT_EQ(state().anchor, 2);
  EXPECT_EQ(state().mood, Mode::Minor);
  EXPECT_EQ(state().accidentals, Accidentals::Flat) << "D minor is written with flats";
  EXPECT_EQ(store.statusText(), "Loaded progression") << "writes no status, clears the override";

  store.setLockKey(true);
  // With the key locked, the chosen Major mood stays, and G major is spelled with sharps.
  store.setMood(Mode::Major);
  store.setAnchor(7);
  EXPECT_EQ(state().mood, Mode::Major);
  EXPECT_EQ(state().accidentals, Accidentals::Sharp);
}

TEST_F(StoreGenerationTest, SetVoicingAndComplexityReportTheirNames) {
  Progression chords = chordsOfLengths({4, 4});
  chords[1].isCustomVoicing = true;
  chords[1].voicing = "Shell";
  // Chord 1 carries a custom voicing, so only chord 0 follows the new global voicing.
  store.setProgression(chords);

  store.setVoicing("Drop 3");
  EXPECT_EQ(state().voicing, "Drop 3");
  EXPECT_EQ(state().progression[0].voicing, "Drop 3");
  EXPECT_EQ(state().progression[1].voicing, "Shell");
  EXPECT_EQ(store.statusText(), "Voicing → Drop 3");

  // The status uses the display name Sus/Add.
  store.setComplexity(Complexity::SusAdd);
  EXPECT_EQ(state().complexity, Complexity::SusAdd);
  EXPECT_EQ(store.statusText(), "Complexity → Sus/Add");
}

TEST_F(StoreGenerationTest, ResetStateRestoresTheWorkingFieldsAndKeepsTheSettings) {
  load({2, 2});
  // Moves every working field and every kept setting away from its default.
  store.setLockKey(true);
  store.setAnchor(7);
  store.setMood(Mode::Minor);
  store.setComplexity(Complexity::Alterations);
  store.setVoicing("Drop 2");
  store.setBpm(150);
  store.setLoop(false);
  store.setLoopBracketsEnabled(false);
  store.setArpMode(ArpMode::Stack);
  store.setArpRate(ArpRate::Sixteenth);
  store.setArpTriplet(true);
  store.setAccidentals(Accidentals::Flat);
  store.setSuggestionsStayMode(true);
  store.setSuggestionsIndex(1);
  store.setSynthTone(80);
  store.setIsEditing(true);
  store.setEditingNotes({60, 64});
  store.setOpenCardMenuIndex(1);
  store.setLastAction("Copied chord");

  // The progression, key, loop, arp mode, selection and editing fields return to defaults: four
  // Close chords with a loop over all 16 beats.
  store.resetState();
  const WorkbenchState& s = state();
  EXPECT_EQ(s.progression.size(), 4u);
  for (const Chord& chord : s.progression) EXPECT_EQ(chord.voicing, "Close");
  EXPECT_EQ(s.mood, Mode::Major);
  EXPECT_EQ(s.anchor, 0);
  EXPECT_EQ(s.complexity, Complexity::Triads);
  EXPECT_EQ(s.voicing, "Close");
  EXPECT_FALSE(s.lockKey);
  EXPECT_EQ(s.bpm, 100);
  EXPECT_TRUE(s.loop);
  EXPECT_TRUE(s.loopBracketsEnabled);
  EXPECT_EQ(s.loopStart, 0);
  EXPECT_EQ(s.loopEnd, 16);
  EXPECT_EQ(s.arpMode, ArpMode::Off);
  EXPECT_EQ(s.locked, std::vector<bool>(4, false));
  EXPECT_EQ(s.selected, std::vector<int>{0});
  EXPECT_EQ(s.lastSingleSelected, 0);
  EXPECT_FALSE(s.suggestionsIndex);
  EXPECT_FALSE(s.isEditing);
  EXPECT_TRUE(s.editingNotes.empty());
  EXPECT_FALSE(s.view.activePopover);
  EXPECT_EQ(store.statusText(), "Reset progression to default template");

  // Arp rate, triplet, accidentals, stay mode and synth tone are settings that survive the reset.
  EXPECT_EQ(s.arpRate, ArpRate::Sixteenth);
  EXPECT_TRUE(s.arpTriplet);
  EXPECT_EQ(s.accidentals, Accidentals::Flat);
  EXPECT_TRUE(s.suggestionsStayMode);
  EXPECT_EQ(s.synthTone, 80);

  // The reset is one undo step: undoing brings back both the two-chord progression and the Stack
  // arp mode.
  store.undo();
  EXPECT_EQ(idsOf(state().progression), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(state().arpMode, ArpMode::Stack);
}

}  // namespace
}  // namespace zandiro
