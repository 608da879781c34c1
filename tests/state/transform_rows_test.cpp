/*
 * Tests the workbench's transform rows: how each transform button, stepper, Root and Fit button
 * and the card voicing box is judged Ready, Disabled or Spent from a RowContext built on the
 * store, which tooltip or caption it shows, and what pressing it does to the progression, status
 * text and history. The fixture loads chords with a selection and presses with the constant draw,
 * so any random choice repeats. Disabled and spent presses are checked through the store revision,
 * which must stay put. The last tests cover the Suggest Next panel model built from the store's
 * suggestions index.
 */
#include "state/transform_rows.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/chord_notes.h"
#include "engine/transforms.h"
#include "engine/voicing.h"
#include "state/suggest_panel.h"
#include "store_test_support.h"
#include "theory/chord_symbol.h"

namespace zandiro {
namespace {

using namespace store_test;

// A store holding the given chords with the given selection.
class TransformRowsTest : public ::testing::Test {
 protected:
  // Voicings are preserved on load; the selection is set afterwards so it applies to the loaded
  // chords.
  void load(Progression chords, std::vector<int> selected) {
    store.setProgression(std::move(chords), "Loaded progression", {.preserveVoicing = true});
    store.select(std::move(selected));
  }
  // Called afresh each time, so it reflects the store after every press or select.
  RowContext context() const { return rowContext(store); }
  const Chord& at(int index) const { return store.state().progression[static_cast<size_t>(index)]; }

  Store store{fakeServices()};
  // Passed to every press, so transforms that draw get the same value, 0.3, each time.
  RandomSource random = constantDraw;
};

Progression fourChords() {
  return {chordOf("c", 0, "Major"), chordOf("am", 9, "Minor"), chordOf("f", 5, "Major"),
          chordOf("g", 7, "Major")};
}

// Bridge and Smooth ------------------------------------------------------------

struct NeighbourCase {
  const char* name;
  std::vector<int> selected;
  TransformKind kind;
  ButtonAvailability availability;
  std::string_view tooltip;
};

class NeighbourRuleTest : public TransformRowsTest,
                          public ::testing::WithParamInterface<NeighbourCase> {};

// Bridge and Smooth need one chord with a neighbour on each side: the disabled tooltip is index 0
// for several chords, 1 for the first and 2 for the last, and a middle chord gets the button's
// ready tooltip.
TEST_P(NeighbourRuleTest, NamesWhatTheChordLacks) {
  const NeighbourCase& c = GetParam();
  load(fourChords(), c.selected);
  const RowButtonState state = transformButtonState(c.kind, context());
  EXPECT_EQ(state.availability, c.availability);
  EXPECT_EQ(state.tooltip, c.tooltip);

  // A disabled button changes nothing when pressed.
  const Progression before = store.state().progression;
  const uint64_t revision = store.revision();
  // A disabled press must leave the revision counter unchanged, so the store did not change at
  // all.
  if (c.availability == ButtonAvailability::Disabled) {
    pressTransform(store, c.kind, random);
    EXPECT_EQ(store.revision(), revision);
  }
}

INSTANTIATE_TEST_SUITE_P(BridgeAndSmooth, NeighbourRuleTest,
                         ::testing::Values(NeighbourCase{"BridgeFirst",
                                                         {0},
                                                         TransformKind::Bridge,
                                                         ButtonAvailability::Disabled,
                                                         kBridgeDisabledTooltips[1]},
                                           NeighbourCase{"BridgeLast",
                                                         {3},
                                                         TransformKind::Bridge,
                                                         ButtonAvailability::Disabled,
                                                         kBridgeDisabledTooltips[2]},
                                           NeighbourCase{"BridgeTwo",
                                                         {1, 2},
                                                         TransformKind::Bridge,
                                                         ButtonAvailability::Disabled,
                                                         kBridgeDisabledTooltips[0]},
                                           NeighbourCase{"BridgeMiddle",
                                                         {1},
                                                         TransformKind::Bridge,
                                                         ButtonAvailability::Ready,
                                                         kTransformButtons[8].tooltip},
                                           NeighbourCase{"SmoothFirst",
                                                         {0},
                                                         TransformKind::Smooth,
                                                         ButtonAvailability::Disabled,
                                                         kSmoothDisabledTooltips[1]},
                                           NeighbourCase{"SmoothLast",
                                                         {3},
                                                         TransformKind::Smooth,
                                                         ButtonAvailability::Disabled,
                                                         kSmoothDisabledTooltips[2]},
                                           NeighbourCase{"SmoothTwo",
                                                         {0, 1},
                                                         TransformKind::Smooth,
                                                         ButtonAvailability::Disabled,
                                                         kSmoothDisabledTooltips[0]},
                                           NeighbourCase{"SmoothMiddle",
                                                         {2},
                                                         TransformKind::Smooth,
                                                         ButtonAvailability::Ready,
                                                         kTransformButtons[9].tooltip}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both tables are indexed by casting a kind to size_t, here and in the stepper test below, so row
// k must hold kind k.
TEST_F(TransformRowsTest, TheTableKeepsTheRowOrder) {
  for (size_t k = 0; k < kTransformButtons.size(); ++k)
    EXPECT_EQ(static_cast<size_t>(kTransformButtons[k].kind), k);
  for (size_t k = 0; k < kSteppers.size(); ++k)
    EXPECT_EQ(static_cast<size_t>(kSteppers[k].kind), k);
}

// Neo-Riemannian spent rule ------------------------------------------------------

TEST_F(TransformRowsTest, ParaIsSpentOnSusChordsOnlyAndChangesOnlyTheMajorOnesOfAMix) {
  // Para is Spent on a selection of sus chords only, and pressing it does nothing.
  load({chordOf("s1", 0, "sus4"), chordOf("s2", 7, "sus2"), chordOf("c", 5, "Major")}, {0, 1});
  RowButtonState para = transformButtonState(TransformKind::Para, context());
  EXPECT_EQ(para.availability, ButtonAvailability::Spent);
  EXPECT_EQ(para.tooltip, kTransformButtons[0].spentTooltip);
  const uint64_t revision = store.revision();
  pressTransform(store, TransformKind::Para, random);
  EXPECT_EQ(store.revision(), revision);

  // Adding the F major makes the button ready: only F turns minor and keeps its id, the sus chords
  // stay the same, and the status counts all three selected.
  store.select(std::vector<int>{0, 1, 2});
  para = transformButtonState(TransformKind::Para, context());
  EXPECT_TRUE(para.ready());
  const Progression before = store.state().progression;
  pressTransform(store, TransformKind::Para, random);
  EXPECT_TRUE(sameChord(at(0), before[0]));
  EXPECT_TRUE(sameChord(at(1), before[1]));
  EXPECT_EQ(at(2).type, "Minor");
  EXPECT_EQ(at(2).id, before[2].id);
  EXPECT_EQ(store.statusText(), "Neo-Riemannian Parallel (P) for 3 chords");
}

TEST_F(TransformRowsTest, ConformIsSpentWithTheTextForOneOrSeveral) {
  load(fourChords(), {0});
  // Conform is Spent on this selection, with separate texts for one chord and for several.
  EXPECT_EQ(transformButtonState(TransformKind::Conform, context()).tooltip, kConformSpentOne);
  store.select(std::vector<int>{0, 1});
  EXPECT_EQ(transformButtonState(TransformKind::Conform, context()).tooltip, kConformSpentSeveral);
}

// Flip ---------------------------------------------------------------------------

TEST_F(TransformRowsTest, FlipOnEverythingLocksTheKeyAndTwiceRestoresTheMood) {
  load(fourChords(), {0, 1, 2, 3});
  const Progression before = store.state().progression;
  const Key key = store.effectiveKey();
  const Mode mood = store.state().mood;
  // With every chord selected the Flip tooltip is the all-chords text.
  EXPECT_EQ(transformButtonState(TransformKind::Flip, context()).tooltip, kFlipAllTooltip);

  // Flipping every chord locks the key on its effective root and switches the mood; chord 0 keeps
  // its id and Am becomes its negative harmony about that root.
  pressTransform(store, TransformKind::Flip, random);
  EXPECT_TRUE(store.state().lockKey);
  EXPECT_EQ(store.state().anchor, key.root);
  EXPECT_NE(store.state().mood, mood);
  EXPECT_EQ(at(0).id, before[0].id);
  EXPECT_TRUE(sameChord(at(1), negativeHarmony(before[1], key.root)));

  // A second flip restores the mood and every chord symbol.
  pressTransform(store, TransformKind::Flip, random);
  EXPECT_EQ(store.state().mood, mood);
  for (size_t k = 0; k < before.size(); ++k)
    EXPECT_EQ(chordSymbol(store.state().progression[k]), chordSymbol(before[k])) << k;

  // One flip is one step of the history: a single undo takes back the chords and the mood.
  store.undo();
  EXPECT_NE(store.state().mood, mood);
  EXPECT_TRUE(sameChord(at(1), negativeHarmony(before[1], key.root)));
}

TEST_F(TransformRowsTest, FlipOnSomeChordsTransformsOnlyThoseAndKeepsTheMood) {
  load(fourChords(), {3});
  const Mode mood = store.state().mood;
  // With one chord selected, G major flips to F minor while C and the mood stay.
  pressTransform(store, TransformKind::Flip, random);
  EXPECT_EQ(store.state().mood, mood);
  EXPECT_EQ(chordSymbol(at(3)), "Fm");
  EXPECT_EQ(chordSymbol(at(0)), "C");
}

// Safety ---------------------------------------------------------------------------

TEST_F(TransformRowsTest, AChangeThatThrowsOrEmptiesOrOverflowsChangesNothingAndSaysSo) {
  load(fourChords(), {1, 2});
  const Progression before = store.state().progression;
  struct Fault {
    Store::ChordTransform change;
    std::string_view status;
  };
  // Three faults: a change that throws, one whose unknown quality yields no notes, and one whose
  // notes 120 and 130 pass the top of the MIDI range at 127.
  const Fault faults[] = {
      {[](const Chord&, const Chord*, const Chord*) -> Chord { throw std::runtime_error("x"); },
       kChangeFailedStatus},
      {[](const Chord& c, const Chord*, const Chord*) {
         Chord emptied = c;
         emptied.type = "NoSuchQuality";
         return emptied;
       },
       kChangeNoNotesStatus},
      {[](const Chord& c, const Chord*, const Chord*) {
         Chord high = c;
         high.customNotes = std::vector<int>{120, 130};
         return high;
       },
       kChangeOutOfRangeStatus},
  };
  for (const Fault& fault : faults) {
    // applyCheckedChange reports false, appends the fault's status to the label, and leaves every
    // chord as it was.
    EXPECT_FALSE(applyCheckedChange(store, {1, 2}, fault.change, "Test"));
    EXPECT_EQ(store.statusText(), "Test" + std::string(fault.status));
    for (size_t k = 0; k < before.size(); ++k)
      EXPECT_TRUE(sameChord(store.state().progression[k], before[k]));
  }
  // No history entry labelled Test may be left on top.
  EXPECT_FALSE(store.canUndo() && store.state().lastAction == "Test");
}

TEST_F(TransformRowsTest, NoStepperLeavesAChordOutsideMidi) {
  Chord top = chordOf("top", 0, "Major");
  top.octave = 8;
  // Octave 8 is first fitted into range so the start is valid; twenty semitone steps up must then
  // keep every note inside MIDI.
  top = fitOctaveRange(top);
  load({top, chordOf("b", 0, "Major")}, {0});
  for (int k = 0; k < 20; ++k) {
    pressStepper(store, StepperKind::Semitone, true, random);
    EXPECT_EQ(rangeOverflow(notesOf(at(0))), 0) << k;
  }
}

// Steppers -------------------------------------------------------------------------

TEST_F(TransformRowsTest, TheOctaveCaptionReadsManyForDifferentOctaves) {
  Chord low = chordOf("low", 0, "Major");
  low.octave = 3;
  load({low, chordOf("c4", 5, "Major"), chordOf("c4b", 7, "Major")}, {1, 2});
  // Chords 1 and 2 share the default octave 4, so the caption shows it; with the octave-3 chord
  // added it reads Many.
  EXPECT_EQ(stepperState(StepperKind::Octave, context()).caption, "OCT: 4");
  store.select(std::vector<int>{0, 1});
  EXPECT_EQ(stepperState(StepperKind::Octave, context()).caption, "OCT: Many");
}

struct StepperRuleCase {
  const char* name;
  Chord chord;
  StepperKind kind;
  bool downReady;
  bool upReady;
};

Chord withOctave(Chord c, int octave) {
  c.octave = octave;
  return c;
}
Chord withAdded(Chord c, std::vector<int> added) {
  c.addedIntervals = std::move(added);
  return c;
}

class StepperRuleTest : public TransformRowsTest,
                        public ::testing::WithParamInterface<StepperRuleCase> {};

TEST_P(StepperRuleTest, DisablesWhatCannotMove) {
  const StepperRuleCase& c = GetParam();
  // A second chord is loaded beside the one under test, which is selected alone.
  load({c.chord, chordOf("other", 0, "Major")}, {0});
  const StepperState state = stepperState(c.kind, context());
  EXPECT_EQ(state.down.ready(), c.downReady);
  EXPECT_EQ(state.up.ready(), c.upReady);
  // The disabled tooltips come from the stepper table row for the kind.
  const StepperText& text = kSteppers[static_cast<size_t>(c.kind)];
  if (!c.downReady) {
    EXPECT_EQ(state.down.tooltip, text.down.disabledTooltip);
  }
  if (!c.upReady) {
    EXPECT_EQ(state.up.tooltip, text.up.disabledTooltip);
  }
}

// Octave 0 cannot go lower, a rest moves neither way, Dirt on a chord with nothing added cannot go
// down while an added 14 lets it, and the semitone stepper is ready both ways on a triad.
INSTANTIATE_TEST_SUITE_P(
    Rules, StepperRuleTest,
    ::testing::Values(
        StepperRuleCase{"OctaveMiddle", chordOf("a", 0, "Major"), StepperKind::Octave, true, true},
        StepperRuleCase{"OctaveLowest", withOctave(chordOf("a", 0, "Major"), 0),
                        StepperKind::Octave, false, true},
        StepperRuleCase{"RestOctave", chordOf("r", 0, "Rest"), StepperKind::Octave, false, false},
        StepperRuleCase{"InvertTriad", chordOf("a", 0, "Major"), StepperKind::Inversion, true,
                        true},
        StepperRuleCase{"DirtClean", chordOf("a", 0, "Major"), StepperKind::Dirt, false, true},
        StepperRuleCase{"DirtAdded", withAdded(chordOf("a", 0, "Major"), {14}), StepperKind::Dirt,
                        true, true},
        StepperRuleCase{"SemiAlways", chordOf("a", 0, "Major"), StepperKind::Semitone, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformRowsTest, SteppersUseTheStatusOfOneOrSeveral) {
  load(fourChords(), {0});
  // Octave down on the C major takes octave 4 to 3.
  pressStepper(store, StepperKind::Octave, false, random);
  EXPECT_EQ(at(0).octave, 3);
  store.select(std::vector<int>{1, 2});
  // Semitone up on Am and F turns Am into A#m, and the status uses the several-chords wording with
  // the count.
  pressStepper(store, StepperKind::Semitone, true, random);
  EXPECT_EQ(store.statusText(), "Selected semitone up for 2 chords");
  EXPECT_EQ(chordSymbol(at(1)), "A#m");
}

// Root and Fit -----------------------------------------------------------------------

TEST_F(TransformRowsTest, RootIsSpentOnRootPositionAndReadyAfterAnInversion) {
  load(fourChords(), {0});
  // C major in root position leaves nothing for Root to do; one inversion up makes it ready, and
  // pressing returns to inversion 0.
  EXPECT_EQ(rootButtonState(context()).tooltip, kRootSpentOne);
  pressStepper(store, StepperKind::Inversion, true, random);
  EXPECT_EQ(rootButtonState(context()).tooltip, kRootTooltipOne);
  pressRoot(store);
  EXPECT_EQ(at(0).inversion, 0);
}

TEST_F(TransformRowsTest, FitIsDisabledForOneChordAndFitsTheFirstChordAgainstTheLast) {
  // Fit needs a chord to fit against, so a lone chord disables it.
  load({chordOf("only", 0, "Major")}, {0});
  EXPECT_EQ(fitButtonState(context()).availability, ButtonAvailability::Disabled);
  EXPECT_EQ(fitButtonState(context()).tooltip, kFitTooFew);

  Progression chords = fourChords();
  chords[3].octave = 5;
  chords[0].octave = 2;
  load(chords, {0});
  ASSERT_TRUE(fitButtonState(context()).ready());
  // With only chord 0 selected, the previous chord wraps to the last, chord 3 at octave 5; the
  // result must match fitToPrevious on that pair.
  const VoicingFit expected = fitToPrevious(at(3), at(0));
  pressFit(store);
  EXPECT_EQ(at(0).octave, expected.octave);
  EXPECT_EQ(at(0).inversion, expected.inversion);
  EXPECT_EQ(store.statusText(), kFitStatus);
  // Once fitted, the button is Spent.
  EXPECT_EQ(fitButtonState(context()).tooltip, kFitSpentOne);
}

TEST_F(TransformRowsTest, FitWithEverythingSelectedFitsTheWholeProgression) {
  Progression chords = fourChords();
  chords[2].octave = 2;
  load(chords, {0, 1, 2, 3});
  // The whole-progression text shows when all four are selected, and after one press the button is
  // Spent.
  EXPECT_EQ(fitButtonState(context()).tooltip, kFitAllTooltip);
  pressFit(store);
  EXPECT_EQ(fitButtonState(context()).tooltip, kFitSpentAll);
}

// Card voicing ------------------------------------------------------------------------

TEST_F(TransformRowsTest, CardVoicingShowsManyThenAppliesAStyleToEverySelectedChord) {
  Progression chords = fourChords();
  chords[1].voicing = "Drop 2";
  load(chords, {0, 1});
  // C and the Drop 2 Am differ, so the box shows Many, listed first and not choosable, followed by
  // one entry per voicing style.
  CardVoicingState box = cardVoicingState(context());
  EXPECT_EQ(box.shown, kVoicingMany);
  ASSERT_FALSE(box.entries.empty());
  EXPECT_EQ(box.entries.front().value, kVoicingMany);
  EXPECT_FALSE(box.entries.front().choosable);
  EXPECT_EQ(box.entries.size(), 1 + kVoicingStyles.size());

  // Choosing Many changes nothing; choosing Spread sets both selected chords.
  chooseCardVoicing(store, kVoicingMany);
  EXPECT_EQ(at(1).voicing, "Drop 2");
  chooseCardVoicing(store, "Spread");
  EXPECT_EQ(at(0).voicing, "Spread");
  EXPECT_EQ(at(1).voicing, "Spread");
  box = cardVoicingState(context());
  EXPECT_EQ(box.shown, "Spread");
  // After Spread the box reports the selection as following the global voicing.
  EXPECT_TRUE(box.followGlobal);
}

TEST_F(TransformRowsTest, CardVoicingListsCustomAndUserPresetsAfterASeparator) {
  Progression chords = fourChords();
  chords[0].customNotes = std::vector<int>{60, 64, 67, 71};
  load(chords, {0});
  store.restoreUserVoicings({{"Wide", {0, 1, 1}}});
  // Custom notes on chord 0 make Custom the shown entry, first and choosable; the one user preset,
  // Wide, comes last after a separator.
  const CardVoicingState box = cardVoicingState(context());
  EXPECT_EQ(box.shown, kVoicingCustom);
  EXPECT_EQ(box.entries.front().value, kVoicingCustom);
  EXPECT_TRUE(box.entries.front().choosable);
  EXPECT_TRUE(box.entries[box.entries.size() - 2].separator);
  EXPECT_EQ(box.entries.back().value, "Wide");
}

TEST_F(TransformRowsTest, ARestSelectionDisablesTheVoicingBox) {
  load({chordOf("r", 0, "Rest"), chordOf("c", 0, "Major")}, {0});
  // A selected rest leaves nothing to voice, so the box is off.
  EXPECT_FALSE(cardVoicingState(context()).enabled);
}

// Suggest Next -------------------------------------------------------------------------

TEST_F(TransformRowsTest, SuggestPanelAnchorsOnTheChosenChordOrTheLast) {
  load(fourChords(), {1});
  // No panel model until a suggestions index is set.
  EXPECT_FALSE(suggestPanelModel(store).has_value());
  store.setSuggestionsIndex(1);
  std::optional<SuggestPanelModel> model = suggestPanelModel(store);
  ASSERT_TRUE(model);
  EXPECT_EQ(model->anchorName, "Am");
  // Index 1 anchors on Am, shown as position 2 of 4; the sections hold at least one chip between
  // them.
  EXPECT_EQ(model->position, "2/4");
  size_t chips = 0;
  for (const auto& section : model->sections) chips += section.size();
  EXPECT_GT(chips, 0u);

  // Passing nullopt still opens the panel, anchored on the last chord, G at 4/4.
  store.setSuggestionsIndex(std::nullopt);
  model = suggestPanelModel(store);
  ASSERT_TRUE(model);
  EXPECT_EQ(model->position, "4/4");
  EXPECT_EQ(model->anchorName, "G");
}

TEST_F(TransformRowsTest, ASuspendedAnchorLeavesTheVoiceLedSectionEmpty) {
  load({chordOf("c", 0, "Major"), chordOf("dsus", 2, "sus4"), chordOf("g", 7, "Major")}, {1});
  store.setSuggestionsIndex(1);
  const std::optional<SuggestPanelModel> model = suggestPanelModel(store);
  ASSERT_TRUE(model);
  // With the sus4 anchor, section 1 is empty while section 0 still offers chords; each of the four
  // sections holds only suggestions of its own category from kSuggestionSections.
  EXPECT_TRUE(model->sections[1].empty());
  EXPECT_FALSE(model->sections[0].empty());
  for (size_t k = 0; k < 4; ++k)
    for (const OfferedChord& offered : model->sections[k])
      EXPECT_EQ(offered.suggestion.category, kSuggestionSections[k]);
}

TEST_F(TransformRowsTest, AnEmptyProgressionSuggestsAFirstChord) {
  store.setProgression({});
  // With no chords, nullopt still stores an index, and the model opens with no anchor index to
  // offer a first chord.
  store.setSuggestionsIndex(std::nullopt);
  ASSERT_TRUE(store.state().suggestionsIndex.has_value());
  const std::optional<SuggestPanelModel> model = suggestPanelModel(store);
  ASSERT_TRUE(model);
  EXPECT_FALSE(model->anchorIndex.has_value());
}

}  // namespace
}  // namespace zandiro
