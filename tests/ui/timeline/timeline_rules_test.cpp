/*
 * Tests the timeline's rules as pure functions, with no component in play. The rules cover resize
 * previews and commits, loop brackets and beat positions, click, rectangle and carried selections,
 * row geometry and drop targets, what each card length shows, card text, card models and styles,
 * the conversion of rests, and when a press starts a reorder. The numbers follow the row layout
 * the comments give: 40 px per beat with 12 px gaps, so cards of 4, 2 and 3 beats sit at 0-160,
 * 172-252 and 264-384.
 */
#include <gtest/gtest.h>

#include "ui/timeline/card_layout.h"
#include "ui/timeline/card_menu.h"
#include "ui/timeline/card_model.h"
#include "ui/timeline/card_text.h"
#include "ui/timeline/loop_bracket_rules.h"
#include "ui/timeline/reorder_start.h"
#include "ui/timeline/resize_rules.h"
#include "ui/timeline/selection_rules.h"
#include "ui/timeline/timeline_geometry.h"

namespace zandiro {
namespace {

// Builds a chord of the given root, type and length through makeChord.
Chord chord(int root, const char* type, int beats = 4) {
  Chord fields;
  fields.root = root;
  fields.type = type;
  fields.durationBeats = beats;
  return makeChord(fields);
}

// The progression is cleared first so that only the given lengths appear. Every card is C major,
// so only length and selection differ.
WorkbenchState stateWith(std::vector<int> lengths, std::vector<int> selected) {
  WorkbenchState state;
  state.progression.clear();
  for (int beats : lengths) state.progression.push_back(chord(0, "Major", beats));
  state.selected = std::move(selected);
  return state;
}

// Card 1 is resized while only card 0 is selected, so only card 1 changes. Its width is 40 px per
// beat plus the delta: 120 + 30 = 150 rounds to 4 beats and 130 rounds to 3. 160 - 200 is held at
// 40 (one beat), and 600 + 1000 is held at 640 (16 beats).
TEST(ResizeRules, RightEdgePreviewsRoundedLengthsAndCommitsWithinOneToSixteen) {
  struct Case {
    int startLength;
    double delta;
    int previewWidth;
    int previewBeats;
    int committed;
  };
  const Case cases[] = {
      {3, 30, 150, 4, 4},  // 150 px rounds to 4 beats
      {3, 10, 130, 3, 3},
      {4, -200, 40, 1, 1},      // never below one beat
      {15, 1000, 640, 16, 16},  // stops at 16
  };
  for (const Case& c : cases) {
    const WorkbenchState state = stateWith({2, c.startLength}, {0});
    const ResizePreview preview = previewResize(shownLengths(state.progression), state.selected, 1,
                                                ResizeSide::Right, c.delta);
    ASSERT_EQ(preview.widths.size(), 1u);
    EXPECT_EQ(preview.widths.at(1), c.previewWidth) << c.delta;
    EXPECT_EQ(beatsForWidth(preview.widths.at(1)), c.previewBeats) << c.delta;
    const ResizeCommit commit = finishResize(beginResize(state, 1, ResizeSide::Right), c.delta);
    EXPECT_EQ(commit.kind, ResizeCommit::Kind::Duration);
    EXPECT_EQ(commit.beats, c.committed) << c.delta;
  }
}

// All three cards are selected and card 1 is dragged by 80 px. That offset is split over the
// selected cards up to it, 0 and 1, giving 40 px (one beat) each, and every selected card grows by
// that step.
TEST(ResizeRules, ASelectedCardSharesItsOffsetWithTheSelectedCardsUpToIt) {
  const WorkbenchState state = stateWith({2, 3, 4}, {0, 1, 2});
  const ResizePreview preview =
      previewResize(shownLengths(state.progression), state.selected, 1, ResizeSide::Right, 80);
  EXPECT_EQ(preview.widths, (std::map<int, int>{{0, 120}, {1, 160}, {2, 200}}));

  const ResizeCommit commit = finishResize(beginResize(state, 1, ResizeSide::Right), 80);
  EXPECT_EQ(commit.kind, ResizeCommit::Kind::DurationsRelative);
  EXPECT_EQ(commit.steps, 1);
  EXPECT_EQ(commit.startLengths, (std::map<int, double>{{0, 2}, {1, 3}, {2, 4}}));

  // The step is held where every selected card stays within 1..16.
  const WorkbenchState tall = stateWith({15, 3}, {0, 1});
  EXPECT_EQ(finishResize(beginResize(tall, 1, ResizeSide::Right), 400).steps, 1);
}

// Moving card 1's left edge moves the seam with card 0. Examples: -40 gives 1 + 3; -80 would make
// card 0 zero, so it stays at 1 + 3; +40 and +200 both leave card 1 at 1; with 15 + 3, +80 would
// make card 0 17, so it stops at 16 and card 1 keeps 2.
TEST(ResizeRules, TheLeftEdgeMovesTheSeamAndKeepsThePairsSum) {
  struct Case {
    int before, length;
    double delta;
    int committed;
  };
  const Case cases[] = {
      {2, 2, -40, 3},                                  // the boundary moves left: card 2 grows
      {2, 2, -80, 3},                                  // card 1 cannot go below one beat
      {2, 2, 40, 1},  {2, 2, 200, 1}, {15, 3, 80, 2},  // card 1 stops at 16 beats
  };
  for (const Case& c : cases) {
    const WorkbenchState state = stateWith({c.before, c.length}, {0});
    const ResizePreview preview = previewResize(shownLengths(state.progression), state.selected, 1,
                                                ResizeSide::Left, c.delta);
    const int previewBefore = beatsForWidth(preview.widths.at(0));
    const int previewCard = beatsForWidth(preview.widths.at(1));
    EXPECT_EQ(previewBefore + previewCard, c.before + c.length) << c.delta;
    const ResizeCommit commit = finishResize(beginResize(state, 1, ResizeSide::Left), c.delta);
    EXPECT_EQ(commit.kind, ResizeCommit::Kind::DurationLeft);
    EXPECT_EQ(commit.beats, c.committed) << c.delta;
    EXPECT_EQ(previewCard, c.committed) << c.delta;
  }
  // The first card has no left edge.
  EXPECT_EQ(finishResize(beginResize(stateWith({2, 2}, {0}), 0, ResizeSide::Left), -40).kind,
            ResizeCommit::Kind::None);
}

// A beat on a boundary sits at the end of the earlier card, so beat 4 is at 160 and not at 172.
// Beat 5 is 172 + 40 = 212, and beats past the end stay at 384.
TEST(LoopBracketRules, BeatsAndPositionsFollowTheCardsAndTheirGaps) {
  const std::vector<int> lengths{4, 2, 3};  // cards at 0-160, 172-252, 264-384
  struct Case {
    double beat;
    double x;
  };
  const Case beats[] = {{0, 0},   {1, 40},  {4, 160} /* boundary: the earlier card's edge */,
                        {5, 212}, {6, 252}, {7, 304},
                        {9, 384}, {12, 384}};
  for (const Case& c : beats) EXPECT_EQ(beatToPosition(lengths, c.beat), c.x) << c.beat;

  struct Back {
    double x;
    int beat;
  };
  // Positions round to the nearest beat (19 gives 0, 21 gives 1). The gap from 160 to 171 belongs
  // to beat 4, and 390 past the end gives 9. The left side is not clamped: -30 gives -1.
  const Back positions[] = {{0, 0},   {19, 0},  {21, 1},  {160, 4}, {166, 4},
                            {171, 4}, {212, 5}, {384, 9}, {390, 9}, {-30, -1}};
  for (const Back& c : positions) EXPECT_EQ(positionToBeat(lengths, c.x), c.beat) << c.x;
}

// The loop runs from beat 4 to beat 8 in a progression of 16 beats. The start is held between 0
// and end - 1, so +400 stops at 7; the end is held between start + 1 and 16. A whole move keeps
// the length of 4, so +5000 gives 12..16.
TEST(LoopBracketRules, DraggingKeepsTheLoopInsideTheProgression) {
  const std::vector<int> lengths{4, 4, 4, 4};  // 16 beats
  const LoopGesture start = beginLoopGesture(LoopTarget::Start, 4, 8);
  EXPECT_EQ(loopRangeAfterMove(start, lengths, 4, 8, -92), (LoopRange{2, 8}));
  EXPECT_EQ(loopRangeAfterMove(start, lengths, 4, 8, 400), (LoopRange{7, 8}));
  EXPECT_EQ(loopRangeAfterMove(start, lengths, 4, 8, -900), (LoopRange{0, 8}));

  const LoopGesture end = beginLoopGesture(LoopTarget::End, 4, 8);
  EXPECT_EQ(loopRangeAfterMove(end, lengths, 4, 8, -500), (LoopRange{4, 5}));
  EXPECT_EQ(loopRangeAfterMove(end, lengths, 4, 8, 5000), (LoopRange{4, 16}));

  const LoopGesture whole = beginLoopGesture(LoopTarget::Whole, 4, 8);
  EXPECT_EQ(loopRangeAfterMove(whole, lengths, 4, 8, 92), (LoopRange{6, 10}));
  EXPECT_EQ(loopRangeAfterMove(whole, lengths, 4, 8, 5000), (LoopRange{12, 16}));

  // The brackets are hollow when the first flag is false or when the loop covers the whole
  // progression, 0..16; a loop of 0..12 with the flag set is not.
  EXPECT_TRUE(loopBracketsHollow(false, 4, 8, 16));
  EXPECT_TRUE(loopBracketsHollow(true, 0, 16, 16));
  EXPECT_FALSE(loopBracketsHollow(true, 0, 12, 16));
}

TEST(SelectionRules, ClicksRangesAndToggles) {
  // The arguments are the selection, the last single selection, the clicked index, shift and
  // command. Shift from a last single of 3 to 0 gives the range 0..3. Command appends a card that
  // is not selected, keeping the existing order, and removes one that is.
  const auto plain = clickSelection({1, 3}, 1, 2, false, false);
  EXPECT_EQ(plain.single, 2);
  EXPECT_EQ(clickSelection({3}, 3, 0, true, false).list, (std::vector<int>{0, 1, 2, 3}));
  // Shift without a last single selection is a plain click.
  EXPECT_EQ(clickSelection({3}, std::nullopt, 0, true, false).single, 0);
  EXPECT_EQ(clickSelection({1, 3}, 1, 2, false, true).list, (std::vector<int>{1, 3, 2}));
  EXPECT_EQ(clickSelection({1, 3}, 1, 3, false, true).list, (std::vector<int>{1}));
}

TEST(SelectionRules, TheRectangleHitsOverlappedCardsAndTogglesWithModifiers) {
  const RowLayout row = layoutRowOfLengths({4, 2, 3});  // 0-160, 172-252, 264-384
  // The order of the span's two ends does not matter (300, 165). A span touching the edge of a
  // card hits it, and a span lying wholly inside a gap hits nothing.
  EXPECT_EQ(cardsInSpan(row, 150, 180), (std::vector<int>{0, 1}));
  EXPECT_EQ(cardsInSpan(row, 300, 165), (std::vector<int>{1, 2}));
  EXPECT_TRUE(cardsInSpan(row, 162, 170).empty());  // inside a gap

  // Without a modifier the hit cards replace the selection; with one the sets toggle, so {0, 2}
  // against {1, 2} gives {0, 1}, and a toggle that would empty the selection gives nullopt.
  EXPECT_EQ(rectangleSelection({0, 2}, {1, 2}, false), (std::vector<int>{1, 2}));
  EXPECT_EQ(rectangleSelection({0, 2}, {1, 2}, true), (std::vector<int>{0, 1}));
  EXPECT_EQ(rectangleSelection({1}, {1}, true), std::nullopt);  // never empty

  // A press on card 2 that moved 16 px still counts as a still click and collapses the selection
  // to that card; 25 px counts as a move. A selection of one card has nothing to collapse.
  EXPECT_EQ(collapseOnStillClick({0, 2}, 2, 16), 2);
  EXPECT_EQ(collapseOnStillClick({0, 2}, std::nullopt, 0), 0);
  EXPECT_EQ(collapseOnStillClick({0, 2}, 2, 25), std::nullopt);  // it moved
  EXPECT_EQ(collapseOnStillClick({2}, 2, 0), std::nullopt);
}

// The dragged card must be selected, at least two cards must be selected, and not all of the 4
// cards. isConsecutive ignores order, and unselectedBefore counts card 1 as the one unselected
// card before index 2.
TEST(SelectionRules, ACarriedDragNeedsTwoButNotAllSelected) {
  EXPECT_TRUE(carriesSelection({0, 2}, 2, 4));
  EXPECT_FALSE(carriesSelection({0, 2}, 1, 4));
  EXPECT_FALSE(carriesSelection({2}, 2, 4));
  EXPECT_FALSE(carriesSelection({0, 1, 2, 3}, 2, 4));
  EXPECT_FALSE(isConsecutive({0, 2}));
  EXPECT_TRUE(isConsecutive({3, 1, 2}));
  EXPECT_EQ(unselectedBefore({0, 2}, 2), 1);
}

TEST(RowGeometry, DropTargetIsTheClosestCentreAndCardsBetweenSlide) {
  // The widths 160, 40, 160 and 80 are each followed by a 12 px gap, and the add-chord button
  // starts after the last of those gaps.
  const RowLayout row = layoutRowOfLengths({4, 1, 4, 2});  // centres 80, 192, 304, 436
  EXPECT_EQ(row.addChordLeft, 160 + 12 + 40 + 12 + 160 + 12 + 80 + 12);
  // 130 is 50 px from the centre at 80 and 62 px from the centre at 192, so card 0 wins; 140 is 52
  // px from 192, so card 1 wins.
  EXPECT_EQ(closestCentre(row, 130), 0);
  EXPECT_EQ(closestCentre(row, 140), 1);
  EXPECT_EQ(closestCentre(row, 1000), 3);
  // When card 0 (160 px) moves to slot 2, cards 1 and 2 slide left by 160 + 12. When card 3 (80
  // px) moves to slot 1, cards 1 and 2 slide right by 80 + 12.
  EXPECT_EQ(slideOffsets(4, 0, 2, 160), (std::vector<int>{0, -172, -172, 0}));
  EXPECT_EQ(slideOffsets(4, 3, 1, 80), (std::vector<int>{0, 92, 92, 0}));
  EXPECT_EQ(movedElement(std::vector<int>{0, 1, 2, 3}, 3, 1), (std::vector<int>{0, 3, 1, 2}));
}

TEST(CardLayouts, WhatEachLengthShows) {
  struct Case {
    int beats;
    CardSize size;
    bool numeral, name, function, shortAudition;
  };
  // Lengths of 4 beats and more share the Wide layout: one beat shows only the short audition, two
  // add the name, three the numeral, and wide cards add the function.
  const Case cases[] = {{1, CardSize::OneBeat, false, false, false, true},
                        {2, CardSize::TwoBeats, false, true, false, false},
                        {3, CardSize::ThreeBeats, true, true, false, false},
                        {4, CardSize::Wide, true, true, true, false},
                        {16, CardSize::Wide, true, true, true, false}};
  for (const Case& c : cases) {
    const CardSizeRules& rules = rulesFor(cardSizeFor(c.beats));
    EXPECT_EQ(cardSizeFor(c.beats), c.size);
    EXPECT_EQ(rules.numeral, c.numeral) << c.beats;
    EXPECT_EQ(rules.name, c.name) << c.beats;
    EXPECT_EQ(rules.function, c.function) << c.beats;
    EXPECT_EQ(rules.shortAudition, c.shortAudition) << c.beats;
  }
  // The lock sits in the centre of a one-beat card and at the top right otherwise.
  const CardRects one = layoutCard(40, kCardHeight, 1, kHeaderHeight, kAuditionPadding);
  EXPECT_EQ(one.lock.getCentreX(), 20);
  EXPECT_GT(one.lock.getY(), one.topRow.getBottom() - 1);
  const CardRects two = layoutCard(80, kCardHeight, 2, kHeaderHeight, kAuditionPadding);
  EXPECT_EQ(two.lock.getRight(), 80 - 6);
  EXPECT_EQ(two.lock.getY(), two.topRow.getY());
  EXPECT_EQ(headerHeight(true, false), 28);
  EXPECT_EQ(headerHeight(false, true), 14);
  EXPECT_EQ(headerHeight(false, false), 10);
}

TEST(CardText, NamesNumeralsFunctionsAndRests) {
  const Key cMajor{0, Mode::Major};
  // G dom7 in C major is named G7, with numeral V7 and function Dominant, and the name counts as
  // exact.
  const CardText g7 = describeCard(chord(7, "dom7"), cMajor, Accidentals::Sharp);
  EXPECT_EQ(g7.name, "G7");
  EXPECT_EQ(g7.numeral, "V7");
  EXPECT_EQ(g7.function, "Dominant");
  EXPECT_FALSE(g7.approximate);

  const CardText rest = describeCard(chord(0, "Rest"), cMajor, Accidentals::Sharp);
  EXPECT_EQ(rest.name, "Rest");
  EXPECT_EQ(rest.numeral, "—");
  EXPECT_EQ(rest.function, "—");

  // Hand-edited notes are named as the chord they make.
  Chord edited = chord(0, "Major");
  // Custom notes override the stored type, and these four MIDI notes spell A, C, E and G, so the
  // card reads Am7, which is vi7 in C.
  edited.customNotes = std::vector<int>{57, 60, 64, 67};
  const CardText named = describeCard(edited, cMajor, Accidentals::Sharp);
  EXPECT_EQ(named.name, "Am7");
  EXPECT_EQ(named.numeral, "vi7");
  EXPECT_FALSE(named.approximate);

  // A chord with added notes is named by what it sounds with the workbench's presets.
  Chord lifted = chord(0, "Major");
  lifted.voicing = "Lifted";
  lifted.addedIntervals = std::vector<int>{10};
  const UserVoicings presets{{"Lifted", {1, 0, 0}}};
  // Interval 10 turns C major into C7. The "Lifted" preset in the workbench's voicings gives it
  // the bass E, but without presets the same chord is named plain C7.
  EXPECT_EQ(describeCard(lifted, cMajor, Accidentals::Sharp, presets).name, "C7/E");
  EXPECT_EQ(describeCard(lifted, cMajor, Accidentals::Sharp).name, "C7");

  // 8 beats reads as 2 bars.
  EXPECT_EQ(lengthLabel(1), "1");
  EXPECT_EQ(lengthLabel(3), "3 beats");
  EXPECT_EQ(lengthLabel(8), "2 bars");
}

// Card 1 plays at step 1.5. The cards around it are dimmed, and their style takes the dimmed
// opacity and saturation whatever the colour passed in.
TEST(CardModels, PlayingDimsTheOthersAndDraggingFadesTheSelection) {
  WorkbenchState state = stateWith({4, 4, 4}, {0, 2});
  RowFacts facts;
  facts.playingIndex = 1;
  facts.playingStep = 1.5;
  const auto playing = cardModels(state, facts);
  EXPECT_TRUE(playing[1].playing);
  EXPECT_FALSE(playing[1].dimmed);
  EXPECT_TRUE(playing[0].dimmed && playing[2].dimmed);
  const CardStyle dimmed = cardStyleFor(playing[0], kLightThemePalette, juce::Colours::red);
  EXPECT_FLOAT_EQ(dimmed.opacity, kDimmedOpacity);
  EXPECT_FLOAT_EQ(dimmed.saturation, kDimmedSaturation);
  // A playing card shows no ring even when selected.
  state.selected = {1};
  const auto selectedPlaying = cardModels(state, facts);
  EXPECT_EQ(cardStyleFor(selectedPlaying[1], kLightThemePalette, juce::Colours::red).ringAlpha, 0);

  // While card 1 is dragged with {0, 2} selected, all three cards fade, including the dragged card
  // even though it is not in the selection.
  RowFacts dragging;
  dragging.dragRunning = true;
  dragging.draggedIndex = 1;
  state.selected = {0, 2};
  const auto faded = cardModels(state, dragging);
  EXPECT_TRUE(faded[0].faded && faded[1].faded && faded[2].faded);
  EXPECT_FLOAT_EQ(cardStyleFor(faded[0], kLightThemePalette, juce::Colours::red).opacity,
                  kFadedOpacity);
}

TEST(CardModels, ACardIsNamedAnewWhenThePresetsChange) {
  WorkbenchState state = stateWith({4}, {0});
  state.progression[0].voicing = "Lifted";
  state.progression[0].addedIntervals = std::vector<int>{10};
  const auto plain = cardModels(state, {});
  EXPECT_EQ(plain[0].text.name, "C7");

  state.userVoicings = {{"Lifted", {1, 0, 0}}};
  // The earlier models are passed in as a base, yet the name is worked out again because the
  // presets changed; passing the new models back keeps C7/E.
  const auto lifted = cardModels(state, {}, &plain);
  EXPECT_EQ(lifted[0].text.name, "C7/E") << "the name kept from before no longer holds";
  EXPECT_EQ(cardModels(state, {}, &lifted)[0].text.name, "C7/E");
}

TEST(CardMenu, RestsRememberTheirQuality) {
  const Chord minor = chord(9, "Minor");
  // asRest keeps the quality in originalType, so asChord brings back Minor; a rest made with no
  // original quality comes back as Major.
  const Chord rest = asRest(minor);
  EXPECT_EQ(rest.type, "Rest");
  EXPECT_EQ(rest.originalType, "Minor");
  EXPECT_EQ(asChord(rest).type, "Minor");
  Chord bare = chord(0, "Rest");
  EXPECT_EQ(asChord(bare).type, "Major");
}

TEST(ReorderStart, TheMouseMovesAFingerRestsFirst) {
  struct Case {
    PressProgress press;
    ReorderStart expected;
  };
  // A mouse starts a drag at 6 px of movement. A finger waits while it stays within 8 px for less
  // than 180 ms, moving further in that time makes it a swipe that never drags, moving after 180
  // ms of holding starts the drag, and a second finger rules a drag out.
  const Case cases[] = {
      {{.distancePx = 5.9}, ReorderStart::Wait},
      {{.distancePx = 6}, ReorderStart::Drag},
      // A finger that has not rested 180 ms yet: still within 8 px it waits,
      // further it is a swipe that scrolls the row and never drags.
      {{.touch = true, .distancePx = 8, .heldMs = 179}, ReorderStart::Wait},
      {{.touch = true, .distancePx = 9, .heldMs = 100}, ReorderStart::Never},
      {{.touch = true, .distancePx = 20, .heldMs = 180}, ReorderStart::Drag},
      {{.touch = true, .secondFinger = true, .distancePx = 20, .heldMs = 500}, ReorderStart::Never},
  };
  for (const auto& c : cases)
    EXPECT_EQ(reorderStartFor(c.press), c.expected)
        << "touch " << c.press.touch << " distance " << c.press.distancePx << " held "
        << c.press.heldMs;
}

}  // namespace
}  // namespace zandiro
