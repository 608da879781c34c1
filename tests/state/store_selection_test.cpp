/*
 * Checks how the Store's selection, the suggestions panel and applySuggestion interact. The panel
 * place follows a single selection, becomes the append place on the last chord, and closes on a
 * multiple selection, while opening the panel selects its chord. applySuggestion acts only while
 * the panel is open: it inserts after the panel's chord or appends, fits the new chord to its
 * predecessor (keeping the suggestion's own placement after a rest), and locks the key detected
 * from the chords before it. Stay mode keeps the panel on the same chord, so later suggestions go
 * in right after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/voicing.h"
#include "state/store.h"
#include "store_test_support.h"
#include "theory/key_detection.h"

namespace zandiro {
namespace {

using namespace store_test;

class StoreSelectionTest : public ::testing::Test {
 protected:
  Store store{fakeServices()};

  void load(const std::vector<int>& beats) { store.setProgression(chordsOfLengths(beats)); }
  const WorkbenchState& state() const { return store.state(); }
};

TEST_F(StoreSelectionTest, SelectingOneChordRemembersItAsTheSingleSelection) {
  load({4, 4, 4, 4});
  store.select(2);
  EXPECT_EQ(state().selected, std::vector<int>{2});
  EXPECT_EQ(state().lastSingleSelected, 2);
  EXPECT_FALSE(state().suggestionsIndex);

  // A multiple selection keeps lastSingleSelected at 2, the end a range grows from.
  store.select(std::vector<int>{3, 1});
  EXPECT_EQ(state().selected, (std::vector<int>{3, 1}));
  EXPECT_EQ(state().lastSingleSelected, 2) << "a range keeps its fixed end";

  // A one-element list counts as a single selection.
  store.select(std::vector<int>{1});
  EXPECT_EQ(state().lastSingleSelected, 1);
}

TEST_F(StoreSelectionTest, AnEmptySelectionIsRefusedWhileThereAreChords) {
  load({4, 4});
  store.select(1);
  int calls = 0;
  // The observer counts notifications, so zero calls proves that both refused selections changed
  // nothing.
  const Subscription subscription = store.subscribe([&] { ++calls; });
  store.select(std::vector<int>{});
  // Index 7 is outside the two chords and is refused too.
  store.select(7);
  EXPECT_EQ(state().selected, std::vector<int>{1});
  EXPECT_EQ(calls, 0);

  store.setProgression({});
  // With no chords, the empty selection is the only possible one.
  store.select(std::vector<int>{});
  EXPECT_TRUE(state().selected.empty());
}

TEST_F(StoreSelectionTest, SelectingWithSuggestionsOpenMovesThePanel) {
  load({4, 4, 4});
  store.setSuggestionsIndex(0);
  store.select(1);
  EXPECT_EQ(state().suggestionsIndex, SuggestionsPlace{1});
  EXPECT_EQ(state().selected, std::vector<int>{1});

  // Chord 2 is the last of three, so the panel moves to the append place.
  store.select(2);
  EXPECT_EQ(state().suggestionsIndex, SuggestionsPlace{}) << "the last chord appends";
  EXPECT_EQ(state().lastSingleSelected, 2);

  store.select(std::vector<int>{0, 1});
  EXPECT_FALSE(state().suggestionsIndex) << "a multiple selection closes the panel";
}

TEST_F(StoreSelectionTest, OpeningSuggestionsSelectsTheirChord) {
  load({4, 4, 4});
  store.setSuggestionsIndex(1);
  EXPECT_EQ(state().suggestionsIndex, SuggestionsPlace{1});
  EXPECT_EQ(state().selected, std::vector<int>{1});

  // Opening at the append place selects the last chord.
  store.setSuggestionsIndex(std::nullopt);
  EXPECT_EQ(state().suggestionsIndex, SuggestionsPlace{});
  EXPECT_EQ(state().selected, std::vector<int>{2});
  EXPECT_EQ(state().lastSingleSelected, 2);

  // Closing the panel keeps the selection.
  store.closeSuggestions();
  EXPECT_FALSE(state().suggestionsIndex);
  EXPECT_EQ(state().selected, std::vector<int>{2});

  store.setProgression({});
  // With no chords, the append place selects nothing.
  store.setSuggestionsIndex(std::nullopt);
  EXPECT_TRUE(state().selected.empty());
  EXPECT_FALSE(state().lastSingleSelected);
}

TEST_F(StoreSelectionTest, ApplySuggestionNeedsTheOpenPanel) {
  load({4, 4});
  // setProgression closed the panel, so the suggestion is ignored.
  store.applySuggestion(chordOf("s", 7, "Major"), "V");
  EXPECT_EQ(state().progression.size(), 2u);
  EXPECT_FALSE(store.canRedo());
}

TEST_F(StoreSelectionTest, AppendingASuggestionFollowsTheNewChord) {
  load({4, 4, 4});
  store.setVoicing("Drop 2");
  store.setSuggestionsIndex(std::nullopt);
  store.applySuggestion(chordOf("s", 7, "Major"), "V");

  const Chord& added = state().progression.back();
  ASSERT_EQ(state().progression.size(), 4u);
  // An applied chord gets a new id with kFixedIdPrefix, the global voicing, and an inversion and
  // octave fitted to chord 2.
  EXPECT_TRUE(added.id.starts_with(kFixedIdPrefix)) << added.id;
  EXPECT_EQ(added.voicing, "Drop 2");
  const VoicingFit fit = fitToPrevious(state().progression[2], added);
  EXPECT_EQ(added.inversion, fit.inversion);
  EXPECT_EQ(added.octave, fit.octave);
  EXPECT_EQ(store.statusText(), "Appended suggested V: G");
  EXPECT_EQ(state().selected, std::vector<int>{3});
  EXPECT_EQ(state().suggestionsIndex, SuggestionsPlace{3})
      << "after an append the next suggestion is inserted";
  EXPECT_EQ(state().locked, std::vector<bool>(4, false));
  // The loop spanned all 12 beats and grows to 16 with the new chord.
  EXPECT_EQ(state().loopEnd, 16);
}

TEST_F(StoreSelectionTest, InsertingASuggestionReportsItsStep) {
  load({4, 4, 4});
  store.setLocked({false, true, true});
  store.setAccidentals(Accidentals::Flat);
  store.setSuggestionsIndex(1);
  // With the panel on chord 1, the new chord is inserted at index 2. Chord c shifts to 3 and takes
  // its lock along, and the new chord is unlocked.
  store.applySuggestion(chordOf("s", 10, "Major"), "Borrowed (bVII)");

  EXPECT_EQ(idsOf(state().progression)[1], "b");
  EXPECT_EQ(idsOf(state().progression)[3], "c");
  EXPECT_EQ(state().progression[2].root, 10);
  EXPECT_EQ(state().locked, (std::vector<bool>{false, true, false, true}));
  // Step 3 is index 2 counted from one, and root 10 is spelled Bb because accidentals are flat.
  EXPECT_EQ(store.statusText(), "Inserted suggested Borrowed (bVII) at step 3: Bb");
  EXPECT_EQ(state().selected, std::vector<int>{2});
  EXPECT_EQ(state().suggestionsIndex, SuggestionsPlace{2});
}

TEST_F(StoreSelectionTest, StayModeKeepsAddingAfterTheSameChord) {
  load({4, 4, 4});
  store.setSuggestionsStayMode(true);
  store.setSuggestionsIndex(0);
  // In stay mode, the selection and the panel stay on chord 0.
  store.applySuggestion(chordOf("s", 2, "Minor"), "ii");
  EXPECT_EQ(state().selected, std::vector<int>{0});
  EXPECT_EQ(state().suggestionsIndex, SuggestionsPlace{0});
  store.applySuggestion(chordOf("t", 5, "Major"), "IV");
  EXPECT_EQ(state().progression[1].root, 5) << "the newest goes right after chord 0";
  EXPECT_EQ(state().progression[2].root, 2);

  store.setSuggestionsIndex(std::nullopt);
  // With the panel at the append place in stay mode, the new chord goes to index 5, and the panel
  // stays on chord 4, the chord it was added after.
  store.applySuggestion(chordOf("u", 7, "Major"), "V");
  EXPECT_EQ(state().selected, std::vector<int>{4}) << "the old last chord";
  EXPECT_EQ(state().suggestionsIndex, SuggestionsPlace{4});
}

TEST_F(StoreSelectionTest, ASuggestionAfterARestKeepsItsOwnPlacement) {
  store.setProgression({chordOf("r", 0, "Rest")});
  store.setSuggestionsIndex(std::nullopt);
  Chord suggestion = chordOf("s", 9, "Minor");
  suggestion.octave = 2;
  suggestion.inversion = 1;
  // The predecessor is a rest, so the suggestion's octave 2 and inversion 1 are kept instead of
  // fitted.
  store.applySuggestion(suggestion, "vi");
  EXPECT_EQ(state().progression[1].octave, 2);
  EXPECT_EQ(state().progression[1].inversion, 1);
}

TEST_F(StoreSelectionTest, ASuggestionIntoAnEmptyProgressionIsSelectedInStayMode) {
  store.setProgression({});
  store.setSuggestionsStayMode(true);
  store.setSuggestionsIndex(std::nullopt);
  // In an empty progression the new chord is index 0, and stay mode selects it and puts the panel
  // on it.
  store.applySuggestion(chordOf("s", 0, "Major"), "I");
  EXPECT_EQ(state().selected, std::vector<int>{0});
  EXPECT_EQ(state().suggestionsIndex, SuggestionsPlace{0});
}

TEST_F(StoreSelectionTest, ApplyingASuggestionLocksTheKeyDetectedBefore) {
  store.setProgression(aMinorChords());
  store.setSuggestionsIndex(std::nullopt);
  // The chords detect as A minor. Applying the suggestion locks that key with sharp spelling,
  // whatever the added C major chord is.
  store.applySuggestion(chordOf("s", 0, "Major"), "III");
  EXPECT_TRUE(state().lockKey);
  EXPECT_EQ(state().anchor, 9);
  EXPECT_EQ(state().mood, Mode::Minor);
  EXPECT_EQ(state().accidentals, Accidentals::Sharp);
  EXPECT_EQ(store.effectiveKey(), (Key{9, Mode::Minor}));
}

TEST_F(StoreSelectionTest, TheKeyIsLockedFromTheChordsBeforeTheNewOne) {
  const Chord eFlat = chordOf("s", 3, "Major");
  ASSERT_NE(detectKey({eFlat}), (Key{0, Mode::Major}));
  store.setProgression({});
  store.setSuggestionsIndex(std::nullopt);
  // The key comes from the chords before the new one, here none, which gives C major even though
  // E-flat alone detects differently.
  store.applySuggestion(eFlat, "bIII");
  EXPECT_EQ(store.effectiveKey(), (Key{0, Mode::Major})) << "no chords before: C major";
}

}  // namespace
}  // namespace zandiro
