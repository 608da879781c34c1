/*
 * Drives a Timeline built on a real workbench by calling its parts' mouse and key handlers
 * directly, then checks the store's state and the cards' geometry. The fixture writes a
 * progression into the store from a list of lengths, so each test starts from store state and
 * reads back what the timeline committed. Events are built from screen points and converted into
 * each part's local space, because cards move while a resize preview runs. Long presses are timed
 * by the fixture's own clock: hold advances it and then runs the loop tasks that are due, so no
 * real waiting happens.
 */
#include "ui/timeline/timeline.h"

#include <gtest/gtest.h>

#include "host/workbench.h"
#include "midi/memory_midi_backend.h"
#include "state/memory_key_value_store.h"
#include "ui/kit/theme_look_and_feel.h"
#include "ui/timeline/selection_rules.h"
#include "ui/timeline/timeline_notifications.h"
#include "ui/timeline/timeline_screenshots.h"
#include "ui/ui_test_support.h"

namespace zandiro {
namespace {

using ui_test::mouseEventAt;

// A workbench with a timeline on it, and a clock of its own for the long presses.
class TimelineTest : public ui_test::GuiTest {
 protected:
  // The timeline takes the services bundle built from the workbench and loop, so those members
  // must already exist; the 1152 px width and scroll-area height give the layout that the pixel
  // checks measure against.
  TimelineTest() {
    timeline = std::make_unique<Timeline>(services);
    timeline->setLookAndFeel(&theme);
    timeline->setBounds(0, 0, 1152, kScrollAreaHeight);
  }
  // The look-and-feel is detached before the timeline is destroyed, so no component still refers
  // to theme as it goes.
  ~TimelineTest() override {
    timeline->setLookAndFeel(nullptr);
    timeline.reset();
  }

  Store& store() { return workbench.store(); }
  const WorkbenchState& state() { return store().state(); }

  // Builds one Major chord per length and hands the whole progression to the store in one call;
  // roots step by 5 mod 12 (0, 5, 10, 3, ...), so neighbouring chords differ.
  void setLengths(std::initializer_list<int> lengths) {
    Progression chords;
    int root = 0;
    for (int beats : lengths) {
      Chord fields;
      fields.root = root;
      fields.type = "Major";
      fields.durationBeats = beats;
      root = (root + 5) % 12;
      chords.push_back(makeChord(fields));
    }
    store().setProgression(chords);
  }
  // Lengths are read from the store's progression, so a check sees only what was committed.
  std::vector<int> lengths() { return shownLengths(state().progression); }

  // Events carry screen positions; the parts move while a preview grows a card.
  static juce::MouseEvent at(juce::Component& target, juce::Point<int> screen,
                             juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier) {
    // Converts a screen point into the target's local coordinates before building the event, so a
    // drag stays correct after the target has moved.
    return mouseEventAt(target, target.getLocalPoint(nullptr, screen).toFloat(), mods);
  }
  static juce::Point<int> centreOf(juce::Component& c) {
    // Screen-space centre of a component, used as the start of every drag below.
    return c.localPointToGlobal(c.getLocalBounds().getCentre());
  }

  // A full horizontal press, drag and release; the release carries no button modifiers, as a real
  // mouse-up would.
  void drag(juce::Component& target, int dx) {
    const auto start = centreOf(target);
    target.mouseDown(at(target, start));
    target.mouseDrag(at(target, start + juce::Point<int>(dx, 0)));
    target.mouseUp(at(target, start + juce::Point<int>(dx, 0), {}));
  }

  // Moves the fake clock forward and runs the loop tasks that are now due, so a long press fires
  // without real time passing.
  void hold(double seconds) {
    clock += seconds;
    loop.runDue();
  }

  // Members are initialized in declaration order: storage, clipboard and backend feed the
  // workbench, and the loop's lambda reads clock, so all of them must come before services.
  MemoryKeyValueStore storage;
  std::shared_ptr<ui_test::FakeClipboard> clipboard = std::make_shared<ui_test::FakeClipboard>();
  std::shared_ptr<MemoryMidiBackend> midiBackend = std::make_shared<MemoryMidiBackend>();
  Workbench workbench{storage, clipboard, {.midiBackend = midiBackend}};
  double clock = 0;
  // The loop's time source is clock, so time moves forward only through hold.
  InterfaceLoop loop{[this] { return clock; }};
  UiServices services{.store = workbench.store(),
                      .commands = workbench.commands(),
                      .notifications = workbench.notifications(),
                      .dismissals = workbench.dismissals(),
                      .playback = workbench.playback(),
                      .audition = workbench.audition(),
                      .midiDevices = workbench.midiDevices(),
                      .engine = workbench.soundEngine(),
                      .audioOutputs = workbench.audioOutputs(),
                      .loop = loop};
  ThemeLookAndFeel theme;
  std::unique_ptr<Timeline> timeline;
};

// At 40 px per beat with a 12 px gap, card 0 is 4 × 40 = 160 wide and card 1 starts at 160 + 12 =
// 172. Card 2 starts at 172 + 40 + 12 = 224, and the add button follows card 2's 120 px plus one
// more gap.
TEST_F(TimelineTest, CardsStandFortyPixelsABeatTwelveApart) {
  setLengths({4, 1, 3});
  ASSERT_EQ(timeline->cardCount(), 3);
  const int left = timeline->card(0).getX();
  EXPECT_EQ(timeline->card(0).getWidth(), 160);
  EXPECT_EQ(timeline->card(1).getX(), left + 172);
  EXPECT_EQ(timeline->card(1).getWidth(), 40);
  EXPECT_EQ(timeline->card(2).getX(), left + 224);
  EXPECT_EQ(timeline->addChordButton().getX(), left + 224 + 120 + 12);
  EXPECT_EQ(timeline->card(0).getY(), kSpaceAboveCards);
  EXPECT_EQ(timeline->card(0).getHeight(), kCardHeight);
  // The first card has no left grip; a one-beat card's strip reads "▶".
  EXPECT_FALSE(timeline->card(0).leftGrip().isVisible());
  EXPECT_TRUE(timeline->card(1).leftGrip().isVisible());
  EXPECT_EQ(timeline->card(1).auditionStrip().shownText(), juce::String::fromUTF8("▶"));
  EXPECT_EQ(timeline->card(0).auditionStrip().shownText(), juce::String::fromUTF8("▶ HOLD"));
}

TEST_F(TimelineTest, ARestIsDrawnInTheLineColourAndItsStripIsInert) {
  Progression chords = state().progression;
  chords[1].type = "Rest";
  store().setProgression(chords);
  ChordCard& rest = timeline->card(1);
  EXPECT_EQ(rest.model().text.name, "Rest");
  EXPECT_EQ(rest.chordColour(), kLightThemePalette.line.colour());
  ui_test::click(rest.auditionStrip());
  EXPECT_FALSE(rest.isAuditioning());
  // A chord's strip sounds while held.
  ChordCard& chord = timeline->card(0);
  const auto middle = chord.auditionStrip().getLocalBounds().getCentre().toFloat();
  chord.auditionStrip().mouseDown(mouseEventAt(chord.auditionStrip(), middle));
  EXPECT_TRUE(chord.isAuditioning());
  EXPECT_EQ(chord.auditionStrip().shownText(), juce::String::fromUTF8("♪ PLAYING"));
  chord.auditionStrip().mouseUp(mouseEventAt(chord.auditionStrip(), middle, {}));
  EXPECT_FALSE(chord.isAuditioning());
}

TEST_F(TimelineTest, TheRightEdgePreviewsLiveAndCommitsOneUndoStep) {
  setLengths({4, 3});
  ResizeGrip& grip = timeline->card(1).rightGrip();
  const auto start = centreOf(grip);
  // Card 1 is 3 beats, or 120 px; a 30 px drag previews a 150 px card whose model already reads 4
  // beats, while the store still holds 3 until the release.
  grip.mouseDown(at(grip, start));
  grip.mouseDrag(at(grip, start + juce::Point<int>(30, 0)));
  EXPECT_EQ(state().view.draggingResizeIndex, 1);
  EXPECT_EQ(state().view.draggingResizeDeltaPx, 30);
  EXPECT_EQ(timeline->card(1).getWidth(), 150);
  EXPECT_EQ(timeline->card(1).model().beats, 4);
  EXPECT_EQ(state().progression[1].durationBeats, 3);  // not before the release
  grip.mouseUp(at(grip, start + juce::Point<int>(30, 0), {}));
  EXPECT_EQ(lengths(), (std::vector<int>{4, 4}));
  EXPECT_FALSE(state().view.draggingResizeIndex.has_value());
  // One undo reverts the whole drag, so the preview frames pushed no steps of their own.
  store().undo();
  EXPECT_EQ(lengths(), (std::vector<int>{4, 3}));

  // A 2000 px drag stops at 16 beats.
  drag(timeline->card(1).rightGrip(), 2000);
  EXPECT_EQ(lengths(), (std::vector<int>{4, 16}));
}

TEST_F(TimelineTest, ResizingASelectedCardGrowsTheSelectionAndTheLeftEdgeKeepsTheSum) {
  setLengths({2, 3, 4, 4});
  store().select(std::vector<int>{0, 1, 2});
  // With cards 0 to 2 selected, an 80 px drag on card 1 adds one beat to each selected card, while
  // unselected card 3 stays at 4.
  drag(timeline->card(1).rightGrip(), 80);
  EXPECT_EQ(lengths(), (std::vector<int>{3, 4, 5, 4}));

  setLengths({2, 2});
  // Dragging card 1's left grip 40 px left moves one beat from card 0 to card 1 and keeps the
  // total of 4; doubling the distance gives the same result because card 0 goes no lower than one
  // beat.
  drag(timeline->card(1).leftGrip(), -40);
  EXPECT_EQ(lengths(), (std::vector<int>{1, 3}));
  setLengths({2, 2});
  drag(timeline->card(1).leftGrip(), -80);
  EXPECT_EQ(lengths(), (std::vector<int>{1, 3}));
}

TEST_F(TimelineTest, ClicksSelectAndAGripPressDoesNot) {
  setLengths({4, 4, 4, 4});
  ui_test::click(timeline->card(2));
  EXPECT_EQ(state().selected, (std::vector<int>{2}));
  ChordCard& last = timeline->card(3);
  const auto middle = last.getLocalBounds().getCentre().toFloat();
  // Command-click adds card 3 to the selection; the release keeps the command flag but drops the
  // button flag.
  last.mouseDown(mouseEventAt(
      last, middle, juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::commandModifier));
  last.mouseUp(mouseEventAt(last, middle, juce::ModifierKeys::commandModifier));
  EXPECT_EQ(state().selected, (std::vector<int>{2, 3}));
  ui_test::click(timeline->card(0).header());  // the header adds the card
  EXPECT_EQ(state().selected, (std::vector<int>{2, 3, 0}));

  store().select(1);
  // A press and release on card 3's grip leaves the selection at {1}.
  ResizeGrip& grip = timeline->card(3).rightGrip();
  grip.mouseDown(at(grip, centreOf(grip)));
  grip.mouseUp(at(grip, centreOf(grip), {}));
  EXPECT_EQ(state().selected, (std::vector<int>{1}));
}

TEST_F(TimelineTest, DraggingCardThreeWithCardOneGathersThemFirst) {
  setLengths({4, 4, 4, 4});
  const std::vector<std::string> ids{state().progression[0].id, state().progression[1].id,
                                     state().progression[2].id, state().progression[3].id};
  // With cards 0 and 2 selected, the first drag past the threshold moves card 0 next to card 2,
  // giving ids 1, 0, 2, 3, and the drag image holds both cards.
  store().select(std::vector<int>{0, 2});
  ChordCard& third = timeline->card(2);
  const auto start = centreOf(third);
  third.mouseDown(at(third, start));
  third.mouseDrag(at(third, start + juce::Point<int>(8, 0)));
  ASSERT_TRUE(timeline->isReorderDragging());
  EXPECT_EQ(store().statusText(), "Grouped selected chords to drag together");
  EXPECT_EQ(state().progression[1].id, ids[0]);
  EXPECT_EQ(state().progression[2].id, ids[2]);
  ASSERT_NE(timeline->dragImage(), nullptr);
  EXPECT_EQ(timeline->dragImage()->count(), 2);

  // Over the last card: the block goes behind it.
  auto& lastCard = timeline->card(3);
  const auto target = centreOf(lastCard);
  // Dropped over card 3, the two-card block ends up after it, in id order 1, 3, 0, 2.
  third.mouseDrag(at(third, target));
  third.mouseUp(at(third, target, {}));
  EXPECT_FALSE(timeline->isReorderDragging());
  EXPECT_EQ(store().statusText(), "Moved 2 chords together");
  std::vector<std::string> order;
  for (const Chord& c : state().progression) order.push_back(c.id);
  EXPECT_EQ(order, (std::vector<std::string>{ids[1], ids[3], ids[0], ids[2]}));
}

TEST_F(TimelineTest, ASingleDragMovesOneCardAndEscapeCancels) {
  setLengths({4, 4, 4});
  const std::string first = state().progression[0].id;
  ChordCard& card = timeline->card(0);
  const auto start = centreOf(card);
  card.mouseDown(at(card, start));
  card.mouseDrag(at(card, start + juce::Point<int>(5, 0)));
  EXPECT_FALSE(timeline->isReorderDragging());  // below the 6 px threshold
  // 344 px is two slots of 172 px (a 160 px card plus its 12 px gap), which lands on card 2's
  // centre.
  card.mouseDrag(at(card, start + juce::Point<int>(344, 0)));
  ASSERT_TRUE(timeline->isReorderDragging());
  // Escape ends the drag and reports the key as handled, so the release that follows moves
  // nothing.
  EXPECT_TRUE(timeline->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));
  EXPECT_FALSE(timeline->isReorderDragging());
  card.mouseUp(at(card, start + juce::Point<int>(344, 0), {}));
  EXPECT_EQ(state().progression[0].id, first);

  // The same drag without Escape moves card 0 to index 2 and selects it there.
  card.mouseDown(at(card, start));
  card.mouseDrag(at(card, start + juce::Point<int>(344, 0)));
  card.mouseUp(at(card, start + juce::Point<int>(344, 0), {}));
  EXPECT_EQ(state().progression[2].id, first);
  EXPECT_EQ(state().selected, (std::vector<int>{2}));
}

TEST_F(TimelineTest, ADoubleClickSelectsAsAClickWouldAndOpensTheEditor) {
  setLengths({4, 4, 4});
  store().select(0);
  ChordCard& card = timeline->card(2);
  // Presses land in the card's centre rectangle.
  const auto middle = card.rects().centre.getCentre().toFloat();
  const juce::ModifierKeys command = juce::ModifierKeys(juce::ModifierKeys::commandModifier)
                                         .withFlags(juce::ModifierKeys::leftButtonModifier);
  const juce::ModifierKeys commandUp(juce::ModifierKeys::commandModifier);
  // Each command press toggles card 2, so the double-click has to act as a third toggle for card 2
  // to end up selected beside card 0, and it also sets the editing flag.
  for (int clickNumber = 0; clickNumber < 2; ++clickNumber) {
    card.mouseDown(mouseEventAt(card, middle, command));
    card.mouseUp(mouseEventAt(card, middle, commandUp));
  }
  card.mouseDoubleClick(mouseEventAt(card, middle, commandUp));
  EXPECT_EQ(ascending(state().selected), (std::vector<int>{0, 2}));  // in, out, in again
  EXPECT_TRUE(state().isEditing);
}

// Only the resize grips keep the card from being dragged.
TEST_F(TimelineTest, TheHeaderTheLockAndTheAuditionStripDragTheCardToo) {
  setLengths({4, 4, 4});
  store().select(1);
  const std::string first = state().progression[0].id;
  // Each part gets the same 344 px drag and must start and end a reorder drag by itself.
  const auto dragFrom = [this](juce::Component& part) {
    const auto start = centreOf(part);
    part.mouseDown(at(part, start));
    part.mouseDrag(at(part, start + juce::Point<int>(344, 0)));
    EXPECT_TRUE(timeline->isReorderDragging());
    part.mouseUp(at(part, start + juce::Point<int>(344, 0), {}));
    EXPECT_FALSE(timeline->isReorderDragging());
  };

  dragFrom(timeline->card(0).header());
  EXPECT_EQ(state().progression[2].id, first);
  EXPECT_EQ(state().selected, (std::vector<int>{2}));  // the drop selects; the header adds nothing

  // Card 2 is last, so a drag to its right leaves it in place; the lock flags stay unchanged, so
  // the drag did not count as a tap on the lock.
  dragFrom(timeline->card(2).lockToggle());
  EXPECT_EQ(state().progression[2].id, first);  // dropped on its own place
  EXPECT_EQ(state().locked, (std::vector<bool>{false, false, false}));

  // The strip starts sounding on the press; a 344 px drag to the left brings the chord from index
  // 2 back to index 0.
  AuditionStrip& strip = timeline->card(2).auditionStrip();
  const auto start = centreOf(strip);
  strip.mouseDown(at(strip, start));
  ASSERT_TRUE(strip.isHeld());
  strip.mouseDrag(at(strip, start - juce::Point<int>(344, 0)));
  EXPECT_FALSE(strip.isHeld());  // the sound stops once the card moves
  strip.mouseUp(at(strip, start - juce::Point<int>(344, 0), {}));
  EXPECT_EQ(state().progression[0].id, first);
}

TEST_F(TimelineTest, TheStripSelectsByRectangleAndAStillClickCollapses) {
  setLengths({4, 4, 4, 4});
  SelectionStrip& strip = timeline->selectionStrip();
  const int y = strip.getHeight() / 2;
  const int from = timeline->card(1).getX() + 20;
  const int to = timeline->card(2).getX() + 20;
  // The marquee runs from 20 px inside card 1 to 20 px inside card 2, which covers both cards
  // while dragging, and they stay selected after the release.
  strip.mouseDown(mouseEventAt(strip, {float(from), float(y)}));
  strip.mouseDrag(mouseEventAt(strip, {float(to), float(y)}));
  EXPECT_EQ(state().selected, (std::vector<int>{1, 2}));
  EXPECT_NE(timeline->marquee(), nullptr);
  strip.mouseUp(mouseEventAt(strip, {float(to), float(y)}, {}));
  EXPECT_EQ(timeline->marquee(), nullptr);
  EXPECT_EQ(state().selected, (std::vector<int>{1, 2}));

  // The selection ends as {1, 3}; a click on the strip that moves only 3 px still counts as still
  // and collapses it to {3}.
  store().select(3);
  store().select(std::vector<int>{1, 3});
  strip.mouseDown(mouseEventAt(strip, {float(from), float(y)}));
  strip.mouseUp(mouseEventAt(strip, {float(from + 3), float(y)}, {}));
  EXPECT_EQ(state().selected, (std::vector<int>{3}));
  // A second still click leaves {3} as it is.
  strip.mouseDown(mouseEventAt(strip, {float(from), float(y)}));
  strip.mouseUp(mouseEventAt(strip, {float(from), float(y)}, {}));
  EXPECT_EQ(state().selected, (std::vector<int>{3}));
}

TEST_F(TimelineTest, ALongPressOnALockSetsEveryChordToTheOpposite) {
  setLengths({4, 4, 4});
  LockToggle& lock = timeline->card(1).lockToggle();
  const auto middle = lock.getLocalBounds().getCentre().toFloat();
  // Card 1 starts unlocked, so a 0.5 s hold locks every chord.
  lock.mouseDown(mouseEventAt(lock, middle));
  hold(0.5);
  EXPECT_EQ(state().locked, (std::vector<bool>{true, true, true}));
  lock.mouseUp(mouseEventAt(lock, middle, {}));
  EXPECT_EQ(state().locked, (std::vector<bool>{true, true, true}));  // the release does nothing
  hold(0.1);

  ui_test::click(lock);  // a tap toggles this card alone
  EXPECT_EQ(state().locked, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(state().selected, (std::vector<int>{0}));  // and never selects it
  // Its name and tooltip say what the next press does.
  EXPECT_EQ(lock.getTitle(), "Lock chord 2");
  EXPECT_TRUE(lock.getTooltip().startsWith("Lock Chord"));
  EXPECT_EQ(timeline->card(2).lockToggle().getTitle(), "Unlock chord 3");
  EXPECT_TRUE(timeline->card(2).lockToggle().getTooltip().startsWith("Unlock Chord"));

  // Card 0 is locked, so holding its lock for 0.6 s unlocks all three.
  LockToggle& locked = timeline->card(0).lockToggle();
  locked.mouseDown(mouseEventAt(locked, middle));
  hold(0.6);
  locked.mouseUp(mouseEventAt(locked, middle, {}));
  EXPECT_EQ(state().locked, (std::vector<bool>{false, false, false}));
}

TEST_F(TimelineTest, ALockedLengthCarriesItsTooltipOnItsTextOnly) {
  setLengths({4, 1, 4});
  // The lengths of cards 0 and 1 are locked; card 2, the selected one, is not.
  store().select(2);
  store().toggleLengthLocked(0);
  store().toggleLengthLocked(1);
  for (int i : {0, 1}) {
    ChordCard& card = timeline->card(i);
    EXPECT_TRUE(card.getTooltip().isEmpty());  // not the whole card
    LengthTag& tag = card.lengthTag();
    ASSERT_TRUE(tag.isVisible());
    EXPECT_TRUE(tag.getTooltip().startsWith("Length Locked"));
    const auto bottom = card.rects().bottomRow;
    EXPECT_TRUE(bottom.contains(tag.getBounds())) << i;
  }
  // Card 0's tag stays under 60 px, so it covers only the text on a 160 px card.
  EXPECT_LT(timeline->card(0).lengthTag().getWidth(), 60);
  EXPECT_FALSE(timeline->card(2).lengthTag().isVisible());
  // A press on the text is a press on the card.
  ui_test::click(timeline->card(0).lengthTag());
  EXPECT_EQ(state().selected, (std::vector<int>{0}));
}

// While a button is held the pointer's leaving shows only in the drags.
TEST_F(TimelineTest, SlidingOffAHeldControlStopsTheSoundAndTheLongPress) {
  setLengths({4, 4, 4});
  store().select(0);
  // Presses at a control's centre, then drags 80 px upward off it without releasing.
  const auto pressAndLeave = [](juce::Component& control) {
    const auto middle = control.getLocalBounds().getCentre().toFloat();
    control.mouseDown(mouseEventAt(control, middle));
    control.mouseDrag(mouseEventAt(control, middle.translated(0, -80)));
  };

  AuditionStrip& strip = timeline->card(1).auditionStrip();
  pressAndLeave(strip);
  EXPECT_FALSE(strip.isHeld());

  CardHeader& header = timeline->card(1).header();
  // After sliding off the header, a 0.6 s hold and a release outside it leave the selection
  // unchanged.
  pressAndLeave(header);
  hold(0.6);
  header.mouseUp(mouseEventAt(header, {-40, -40}, {}));
  EXPECT_EQ(state().selected, (std::vector<int>{0}));  // neither all nor toggled

  LockToggle& lock = timeline->card(1).lockToggle();
  // The same sequence on the lock leaves all three chords unlocked.
  pressAndLeave(lock);
  hold(0.6);
  lock.mouseUp(mouseEventAt(lock, {-40, -40}, {}));
  EXPECT_EQ(state().locked, (std::vector<bool>{false, false, false}));
}

TEST_F(TimelineTest, AStillClickOnABracketOpensTheLoopSettingsAndSwitchesTheLoopOn) {
  setLengths({4, 4, 4, 4});
  store().setLoopBracketsEnabled(false);
  ASSERT_TRUE(timeline->loopStartBracket().isHollow());
  // The listener counts each open-loop-settings notification, and a still click must post exactly
  // one.
  int opened = 0;
  auto listener = workbench.notifications().listen(std::string(kOpenLoopSettingsNotification),
                                                   [&] { ++opened; });
  ui_test::click(timeline->loopStartBracket());
  EXPECT_TRUE(state().loopBracketsEnabled);
  EXPECT_TRUE(state().view.showLoopSetup);
  EXPECT_EQ(opened, 1);

  store().setShowLoopSetup(false);
  // The loop runs from 0 to 8 beats; dragging the end bracket 172 px (one 4-beat card plus its 12
  // px gap) moves the end to 12, and the drag neither opens the setup nor leaves the bracket
  // hollow.
  store().setLoopRange(0, 8);
  LoopMarker& end = timeline->loopEndBracket();
  drag(end, 172);
  EXPECT_EQ(state().loopEnd, 12);
  EXPECT_FALSE(state().view.showLoopSetup);
  EXPECT_FALSE(timeline->loopEndBracket().isHollow());
}

TEST_F(TimelineTest, WhilePlayingTheOtherCardsDimAndThePlayingOneHidesItsMenu) {
  setLengths({4, 4, 4});
  RowFacts facts;
  facts.playingIndex = 1;
  facts.playingStep = 2;
  store().select(1);
  // Models are built from RowFacts with card 1 playing at step 2 and pushed straight into the
  // cards, without running playback.
  const auto models = cardModels(state(), facts);
  for (int i = 0; i < 3; ++i) timeline->card(i).setModel(models[size_t(i)], false);
  EXPECT_NEAR(timeline->card(0).getAlpha(), kDimmedOpacity, 0.01);
  EXPECT_FLOAT_EQ(timeline->card(1).getAlpha(), 1.0f);
  EXPECT_FALSE(timeline->card(1).menuTrigger().isVisible());

  // Models built from empty facts bring card 1's menu trigger back.
  timeline->card(1).setModel(cardModels(state(), {})[1], false);
  EXPECT_TRUE(timeline->card(1).menuTrigger().isVisible());
}

TEST_F(TimelineTest, TheCardMenuFollowsTheStoreAndItsActionsAct) {
  setLengths({4, 1, 4});
  store().select(1);
  // Calling onClick directly opens the menu through the store's openCardMenuIndex, and the
  // timeline builds the menu from that.
  timeline->card(1).menuTrigger().onClick();
  EXPECT_EQ(state().view.openCardMenuIndex, 1);
  ActionMenu* menu = timeline->cardMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->itemCount(), 4);
  EXPECT_EQ(menu->item(1).key, "split");
  EXPECT_TRUE(menu->item(1).disabled);  // one beat cannot split
  menu->choose(2);                      // convert to rest
  EXPECT_EQ(state().progression[1].type, "Rest");
  EXPECT_EQ(store().statusText(), "Converted to Rest");
  // Choosing an action closes the menu in both the store and the timeline.
  EXPECT_FALSE(state().view.openCardMenuIndex.has_value());
  EXPECT_EQ(timeline->cardMenu(), nullptr);

  store().select(std::vector<int>{0, 2});
  // With cards 0 and 2 selected, card 2's menu carries join at index 2.
  store().setOpenCardMenuIndex(2);
  ASSERT_NE(timeline->cardMenu(), nullptr);
  EXPECT_EQ(timeline->cardMenu()->item(2).key, "join");
  EXPECT_TRUE(timeline->cardMenu()->item(2).disabled);  // not consecutive
  store().select(0);  // the card is no longer selected: the menu goes, the index stays
  EXPECT_EQ(timeline->cardMenu(), nullptr);
  EXPECT_EQ(state().view.openCardMenuIndex, 2);
}

TEST_F(TimelineTest, SafeAreasAreTheCardsBracketsStripAndAddButton) {
  // Parts of a card, the selection strip, the loop handle and the add button count as selection
  // safe areas; the scroller does not.
  EXPECT_TRUE(timeline->isSelectionSafeArea(&timeline->card(0).lockToggle()));
  EXPECT_TRUE(timeline->isSelectionSafeArea(&timeline->selectionStrip()));
  EXPECT_TRUE(timeline->isSelectionSafeArea(&timeline->loopHandle()));
  EXPECT_TRUE(timeline->isSelectionSafeArea(&timeline->addChordButton()));
  EXPECT_FALSE(timeline->isSelectionSafeArea(&timeline->scroller()));
  // The empty space above the cards lets the pointer through.
  EXPECT_EQ(timeline->getComponentAt(5, 5), nullptr);
}

TEST_F(TimelineTest, ScreenshotsAreWrittenInBothThemes) {
  const juce::File directory =
      juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("timeline-shots");
  // When the ZANDIRO_TIMELINE_SHOTS environment variable is set, it replaces the temp folder as
  // the output directory; each of the four images must load and be 1112 px wide.
  const char* env = std::getenv("ZANDIRO_TIMELINE_SHOTS");
  const juce::File target = env != nullptr ? juce::File(env) : directory;
  writeTimelineScreenshots(services, target);
  for (const char* name : {"timeline-light.png", "timeline-dark.png", "timeline-drag-light.png",
                           "timeline-drag-dark.png"}) {
    const juce::Image image = juce::ImageFileFormat::loadFrom(target.getChildFile(name));
    ASSERT_TRUE(image.isValid()) << name;
    EXPECT_EQ(image.getWidth(), 1112);
  }
}

}  // namespace
}  // namespace zandiro
