/*
 * Tests the chord inspector inside a whole workbench rig by driving the store or clicking
 * controls, then checking what the header row, editor row, placeholder and clipboard menu show or
 * write. Every test starts from the same four chords with index 2 (G7) selected. The inspector's
 * mode follows the store alone: an empty progression gives Placeholder, a selection gives
 * Inspecting, and the editing flag gives Editing, so the tests switch modes through the store as
 * often as through clicks. Tests that compare repaints must call onScreen before any
 * screenIsCurrent.
 */
#include "ui/inspector/inspector.h"

#include <gtest/gtest.h>

#include "state/keyboard_view.h"
#include "theory/chord_symbol.h"
#include "ui/header/ui_string.h"
#include "ui/inspector/inspector_test_rig.h"
#include "ui/inspector/inspector_texts.h"

namespace zandiro {
namespace {

using ui_test::click;

class InspectorTest : public inspector_test::InspectorRig {
 protected:
  // Roots are pitch classes from C, so the chords are C, Am, G7 and F. Selecting index 2 makes G7
  // the chord most tests expect, shown as position "3/4".
  InspectorTest() {
    store().setProgression(
        ui_test::chords({{0, "Major"}, {9, "Minor"}, {7, "dom7"}, {5, "Major"}}));
    store().select(2);
  }

  InspectorHeaderRow& header() { return inspector.headerRow(); }
  ChordEditorRow& editorRow() { return inspector.editorRow(); }

  // Types into a field as a person does: the text, then the field's change.
  void type(juce::TextEditor& field, const juce::String& text) {
    // Setting the text silently and then calling the handler runs the field's change logic exactly
    // once, as one keystroke would. Calling an unset std::function throws, so each field passed
    // here must have onTextChange assigned.
    field.setText(text, juce::dontSendNotification);
    field.onTextChange();
  }
};

// With nothing selected, Suggest Next opens with no afterIndex.
// SuggestNextOpensAfterTheChordOrAtTheEnd shows that an empty afterIndex means the end of the
// progression.
TEST_F(InspectorTest, PlaceholderInvitesASelectionAndSuggestsAfterTheLastChord) {
  // The store keeps a chord selected while there is one: only an empty progression selects none.
  store().setProgression({});
  EXPECT_EQ(inspector.mode(), Inspector::Mode::Placeholder);
  EXPECT_TRUE(inspector.placeholder().isVisible());
  EXPECT_FALSE(header().isVisible());
  auto& suggest = inspector.placeholder().suggestButton();
  EXPECT_EQ(suggest.getTooltip(), uiString(kSuggestNextTooltip));
  click(suggest);
  ASSERT_TRUE(store().state().suggestionsIndex.has_value());
  EXPECT_FALSE(store().state().suggestionsIndex->afterIndex.has_value());
}

// G7 in C reads as V7, a dominant in the sevenths group. The notes label repeats its text as a
// tooltip, so a clipped voicing can still be read in full. The default length of 4 beats shows as
// "1 bar".
TEST_F(InspectorTest, ASingleChordShowsItsNameAnalysisAndNotes) {
  EXPECT_EQ(inspector.mode(), Inspector::Mode::Inspecting);
  EXPECT_EQ(header().nameLabel().text(), "G7");
  // 30 px is the full name size, which fittedNameSize also returns for short names.
  EXPECT_FLOAT_EQ(header().nameLabel().textSize(), 30);
  EXPECT_EQ(header().analysisBox().numeral(), "V7");
  EXPECT_EQ(header().analysisBox().function(), "Dominant");
  EXPECT_EQ(header().analysisBox().group(), "SEVENTHS");
  EXPECT_EQ(dynamic_cast<juce::TooltipClient&>(header().analysisBox().roleLine()).getTooltip(),
            uiString(kAnalysisTooltip));
  EXPECT_EQ(dynamic_cast<juce::TooltipClient&>(header().analysisBox().groupLine()).getTooltip(),
            uiString(kAnalysisComplexityTooltip));
  EXPECT_EQ(header().notesLabel().text(), "G3 B3 D4 F4");
  EXPECT_EQ(header().notesLabel().getTooltip(), "G3 B3 D4 F4");
  EXPECT_FALSE(header().approxLabel().isVisible());
  EXPECT_TRUE(header().suggestButton().isVisible());
  EXPECT_TRUE(header().editButton().isEnabled());
  EXPECT_EQ(header().editButton().getTitle(), "Edit chord manually");
  EXPECT_EQ(header().editButton().getTooltip(), uiTooltip(kEditChordTooltip, "T"));
  EXPECT_EQ(header().moveStepper().position(), "3/4");
  EXPECT_EQ(header().lengthControls().total().text(), "1 bar");
}

// MIDI 60 is C4 here, so 60 to 63 spell C4 C#4 D4 D#4. No quality matches that, so the header
// shows a nearest name marked APPROX.
TEST_F(InspectorTest, HandEditedNotesThatNameNothingExactlyShowApprox) {
  Chord edited = store().state().progression[0];
  edited.customNotes = std::vector<int>{60, 61, 62, 63};  // a cluster no quality spells
  store().updateAt(0, edited);
  store().select(0);
  EXPECT_TRUE(header().approxLabel().isVisible());
  EXPECT_EQ(header().approxLabel().text(), "APPROX");
  EXPECT_EQ(header().approxLabel().getTooltip(), uiString(kApproxTooltip));
  EXPECT_EQ(header().nameLabel().text(), "Cm3");
  EXPECT_EQ(header().notesLabel().text(), "C4 C#4 D4 D#4");

  edited.customNotes = std::vector<int>{57, 60, 64};  // A minor, exactly
  store().updateAt(0, edited);
  // Once the notes match a quality exactly, the APPROX mark goes away and the exact name replaces
  // the nearest one.
  EXPECT_FALSE(header().approxLabel().isVisible());
  EXPECT_EQ(header().nameLabel().text(), "Am");
}

// The expected sizes match 30 × 220 ÷ width, capped at 30 and floored at 18. For example, 330
// gives 30 × 220 ÷ 330 = 20, and 1000 would give 6.6, which the floor raises to 18.
TEST_F(InspectorTest, LongNamesShrinkToFitButNotBelowEighteenPixels) {
  EXPECT_FLOAT_EQ(fittedNameSize(100), 30);
  EXPECT_FLOAT_EQ(fittedNameSize(220), 30);
  EXPECT_FLOAT_EQ(fittedNameSize(330), 20);
  EXPECT_FLOAT_EQ(fittedNameSize(1000), 18);
  ChordNameLabel label;
  label.setText("C7b9#11/E");
  EXPECT_LE(label.textSize(), 30.0f);
  // The 222 bound leaves two pixels over the 220 at which the full size still fits.
  EXPECT_LE(label.idealWidth(), 222) << "a fitted name stays within its width";
}

// Indices 0 and 3 are C and F. Both are triads, so the group line can still name their shared
// group while the name and numeral read "Many". Their lengths add to 4 + 4 = 8 beats, shown as "2
// bars".
TEST_F(InspectorTest, SeveralChordsShowManyAndDisableThePencil) {
  store().select(std::vector<int>{0, 3});
  EXPECT_EQ(header().nameLabel().text(), "Many");
  EXPECT_EQ(header().analysisBox().numeral(), "Many");
  EXPECT_EQ(header().analysisBox().group(), "TRIADS");
  EXPECT_EQ(header().notesLabel().text(), juce::String::fromUTF8("—"));
  EXPECT_FALSE(header().editButton().isEnabled());
  // A disabled pencil is drawn at 35% opacity as well as refusing clicks.
  EXPECT_NEAR(header().editButton().getAlpha(), 0.35f, 0.01f);
  EXPECT_EQ(header().editButton().getTooltip(), uiString(kEditChordDisabledTooltip));
  EXPECT_FALSE(header().suggestButton().isVisible());
  EXPECT_EQ(header().moveStepper().position(), "2 Selected");
  EXPECT_TRUE(header().moveStepper().showsSeveral());
  EXPECT_EQ(header().lengthControls().total().text(), "2 bars");
  EXPECT_EQ(header().lengthControls().total().getTooltip(),
            uiString(std::string(kSelectedTotalTooltip) + "2 bars"));
  EXPECT_EQ(header().moveStepper().leftButton().getTooltip(), uiString(kMoveLeftSeveralTooltip));

  store().select(std::vector<int>{0, 1, 2, 3});
  // When the selection covers every chord, the stepper reads "All" rather than a count.
  EXPECT_EQ(header().moveStepper().position(), "All");
}

// Moving right swaps G7 from index 2 to index 3, and the selection follows the chord. At the last
// index the right button disables.
TEST_F(InspectorTest, MoveAndLengthControlsActOnTheSelection) {
  auto& move = header().moveStepper();
  click(move.rightButton());
  EXPECT_EQ(store().state().selected, std::vector<int>{3});
  EXPECT_EQ(chordSymbol(store().state().progression[3]), "G7");
  EXPECT_FALSE(move.rightButton().isEnabled()) << "at the last chord";
  EXPECT_EQ(move.position(), "4/4");

  auto& stepper = header().lengthControls().stepper();
  // The increment goes from 4 to 5 beats. That is no longer a whole bar, so the total switches to
  // beats.
  click(stepper.incrementButton());
  EXPECT_EQ(store().state().progression[3].durationBeats, 5);
  EXPECT_EQ(header().lengthControls().total().text(), "5 beats");
  EXPECT_EQ(stepper.decrementButton().getTitle(), "Shorten Duration");
  EXPECT_EQ(stepper.decrementButton().getTooltip(), uiTooltip(kShortenTooltip, "["));

  store().select(std::vector<int>{0, 1});
  // With two chords selected, one decrement shortens each of them from 4 to 3 beats.
  click(stepper.decrementButton());
  EXPECT_EQ(store().state().progression[0].durationBeats, 3);
  EXPECT_EQ(store().state().progression[1].durationBeats, 3);
  // The two-chord block moves as a unit, so {0, 1} becomes {1, 2}.
  click(move.rightButton());
  EXPECT_EQ(store().state().selected, (std::vector<int>{1, 2}));

  auto& lock = header().lengthControls().lockButton();
  EXPECT_EQ(lock.getTitle(), uiString(kLockLengthName));
  // The lock applies only to the selected indices 1 and 2, and the button's title and tooltip
  // switch to the unlock wording.
  click(lock);
  EXPECT_TRUE(lock.isOn());
  EXPECT_EQ(store().state().lengthLocked, (std::vector<bool>{false, true, true, false}));
  EXPECT_EQ(lock.getTitle(), uiString(kUnlockLengthName));
  EXPECT_EQ(lock.getTooltip(), uiTooltip(kUnlockLengthTooltip, "Shift+L"));
}

// Durations are kept between 1 and 16 beats. Each end disables only the button that would pass it,
// so at 16 the decrement is enabled again.
TEST_F(InspectorTest, LengthButtonsStopAtOneAndSixteenBeats) {
  store().setDuration(2, 1);
  EXPECT_FALSE(header().lengthControls().stepper().decrementButton().isEnabled());
  store().setDuration(2, 16);
  EXPECT_FALSE(header().lengthControls().stepper().incrementButton().isEnabled());
  EXPECT_TRUE(header().lengthControls().stepper().decrementButton().isEnabled());
}

// The menu keys are checked against their labels in order, because choose() below picks items by
// position.
TEST_F(InspectorTest, ClipboardMenuOffersFiveActionsAndWritesTheSystemClipboard) {
  click(header().clipboardButton());
  ActionMenu* menu = header().clipboardMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->itemCount(), 5);
  const char* keys[] = {"cut", "copy", "copy-roman", "paste", "paste-splice"};
  const char* labels[] = {"Cut", "Copy Name", "Copy Roman", "Paste", "Paste Splice"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(menu->item(i).key, keys[i]);
    EXPECT_EQ(menu->item(i).label, labels[i]);
  }
  EXPECT_EQ(menu->item(0).shortcut, "Ctrl+X");
  EXPECT_EQ(menu->item(2).shortcut, "Ctrl+Alt+C");

  // Copying closes the menu. It fills both the system clipboard and the store's internal clipboard
  // record.
  menu->choose(1);
  EXPECT_EQ(header().clipboardMenu(), nullptr);
  EXPECT_EQ(clipboard->text, "G7");
  ASSERT_TRUE(store().state().clipboard.has_value());

  click(header().clipboardButton());
  header().clipboardMenu()->choose(2);
  EXPECT_EQ(clipboard->text, "V7");

  // Paste over the first chord: the text matches the internal copy, whose record wins.
  store().select(0);
  click(header().clipboardButton());
  header().clipboardMenu()->choose(3);
  // The paste waits on a clipboard read, and finishes only when the fake clipboard answers it
  // here.
  clipboard->answerReads();
  EXPECT_EQ(chordSymbol(store().state().progression[0]), "G7");
}

// Selecting {3, 0} in that order puts F's numeral first, giving "IV I".
TEST_F(InspectorTest, ClipboardMenuForSeveralChordsUsesThePluralAndTheirOrder) {
  store().select(std::vector<int>{3, 0});
  click(header().clipboardButton());
  ActionMenu* menu = header().clipboardMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->item(1).label, "Copy Names");
  EXPECT_EQ(menu->item(2).label, "Copy Romans");
  menu->choose(2);
  EXPECT_EQ(clipboard->text, "IV I");

  click(header().clipboardButton());
  header().clipboardMenu()->choose(0);  // cut both, their symbols on the system clipboard
  // Cutting both leaves 4 − 2 = 2 chords and puts their symbols on the system clipboard.
  EXPECT_EQ(store().state().progression.size(), 2u);
  EXPECT_EQ(clipboard->text, "C F");

  // Splice them back after the remaining selection.
  click(header().clipboardButton());
  header().clipboardMenu()->choose(4);
  // Splicing inserts what was cut, so the count returns from 2 to 4 once the read is answered.
  clipboard->answerReads();
  EXPECT_EQ(store().state().progression.size(), 4u);
}

// Cut is disabled for a lone chord, so the menu cannot empty the progression.
TEST_F(InspectorTest, CutIsDisabledForTheOnlyChordAndTheMenuTogglesFromItsButton) {
  store().setProgression(ui_test::chords({{0, "Major"}}));
  store().select(0);
  click(header().clipboardButton());
  ASSERT_NE(header().clipboardMenu(), nullptr);
  EXPECT_TRUE(header().clipboardMenu()->item(0).disabled);
  // The button is the menu's safe area: a press on it does not dismiss, the click closes.
  EXPECT_FALSE(pressOn(header().clipboardButton()).dismissed);
  click(header().clipboardButton());
  EXPECT_EQ(header().clipboardMenu(), nullptr);

  click(header().clipboardButton());
  // A press anywhere else in the inspector dismisses the menu and reports it by its id.
  const PressOutcome outside = pressOn(inspector);
  EXPECT_EQ(outside.dismissedId, std::string(kClipboardMenuId));
  EXPECT_EQ(header().clipboardMenu(), nullptr);
}

// From G7 at index 2, suggestions anchor after index 2. From the last chord they anchor at the
// end, the same as with an empty progression.
TEST_F(InspectorTest, SuggestNextOpensAfterTheChordOrAtTheEnd) {
  click(header().suggestButton());
  ASSERT_TRUE(store().state().suggestionsIndex.has_value());
  EXPECT_EQ(store().state().suggestionsIndex->afterIndex, 2);
  store().closeSuggestions();
  store().select(3);
  click(header().suggestButton());
  ASSERT_TRUE(store().state().suggestionsIndex.has_value());
  EXPECT_FALSE(store().state().suggestionsIndex->afterIndex.has_value());
}

// Opening the editor swaps the header row for the editor row. It fills both fields from the chord
// and hands its notes to the store as editingNotes for the keyboard.
TEST_F(InspectorTest, ThePencilOpensTheEditorOnTheChord) {
  click(header().editButton());
  EXPECT_TRUE(store().state().isEditing);
  EXPECT_EQ(inspector.mode(), Inspector::Mode::Editing);
  EXPECT_TRUE(editorRow().isVisible());
  EXPECT_FALSE(header().isVisible()) << "the order and length controls hide";
  EXPECT_EQ(editorRow().symbolField().getText(), "G7");
  EXPECT_EQ(editorRow().notesField().getText(), "G3 B3 D4 F4");
  EXPECT_EQ(editorRow().statusStrip().text(), uiString("STANDARD MODE — G7 (EXACT MATCH)"));
  EXPECT_EQ(store().state().editingNotes, notesOf(store().state().progression[2]));
}

// The status names the typed chord in the current sharp spelling, A#7. Saving a symbol written
// with a flat switches the whole spelling to flats, closes the editor and clears editingNotes.
TEST_F(InspectorTest, TypingBb7AndSavingWritesTheChordInFlats) {
  store().setIsEditing(true);
  type(editorRow().symbolField(), "Bb7");
  EXPECT_EQ(editorRow().statusStrip().text(), uiString("STANDARD MODE — A#7 (EXACT MATCH)"));
  EXPECT_TRUE(editorRow().saveButton().isEnabled());
  click(editorRow().saveButton());
  EXPECT_FALSE(store().state().isEditing);
  EXPECT_EQ(store().state().accidentals, Accidentals::Flat);
  EXPECT_EQ(chordSymbol(store().state().progression[2], Accidentals::Flat), "Bb7");
  EXPECT_EQ(header().nameLabel().text(), "Bb7");
  EXPECT_TRUE(store().state().editingNotes.empty());
}

// C4 G4 E5 are MIDI 60, 67 and 76. That is a C major triad, but not in its stock voicing, so the
// editor enters custom mode while still naming C exactly. The piano view follows editingNotes.
TEST_F(InspectorTest, TypedNotesFollowOnTheKeyboardAndCustomModeShows) {
  store().setIsEditing(true);
  type(editorRow().notesField(), "C4 G4 E5");
  EXPECT_EQ(editorRow().symbolField().getText(), "CUSTOM");
  EXPECT_TRUE(editorRow().customToggle().isOn());
  EXPECT_EQ(editorRow().customToggle().getTooltip(), uiString(kCustomOnTooltip));
  EXPECT_EQ(editorRow().statusStrip().text(), uiString("CUSTOM MODE — C (EXACT MATCH)"));
  EXPECT_EQ(store().state().editingNotes, (std::vector<int>{60, 67, 76}));
  EXPECT_EQ(bar.piano().view().notes, (std::vector<int>{60, 67, 76}));

  // Turning custom mode off drops the typed voicing for the stock one, 60 64 67.
  click(editorRow().customToggle());
  EXPECT_EQ(editorRow().symbolField().getText(), "C");
  EXPECT_EQ(store().state().editingNotes, (std::vector<int>{60, 64, 67}));
  EXPECT_EQ(editorRow().customToggle().getTooltip(), uiString(kCustomOffTooltip));
}

// Each bad input must leave the same state: N/A status, Save and Custom disabled, the field marked
// invalid, and editingNotes empty. The last input repeats 7 characters 150000 times, 1,050,000 in
// all.
TEST_F(InspectorTest, InvalidTextWritesNothingAndDisablesSaveAndCustom) {
  store().setIsEditing(true);
  const Progression before = store().state().progression;
  for (const juce::String& text :
       {juce::String("E#4"), juce::String("128"), juce::String::fromUTF8("C♯4 ♭"),
        juce::String("\x01\x02"), juce::String::repeatedString("C4 E#4 ", 150000)}) {
    type(editorRow().notesField(), text);
    EXPECT_EQ(editorRow().statusStrip().text(), uiString("N/A / INVALID NOTES OR SYMBOL"));
    EXPECT_FALSE(editorRow().saveButton().isEnabled());
    EXPECT_FALSE(editorRow().customToggle().isEnabled());
    EXPECT_TRUE(editorRow().notesField().isInvalid());
    EXPECT_TRUE(store().state().editingNotes.empty());
  }
  // Enter with nothing to save does nothing; Escape closes without change.
  editorRow().notesField().onReturnKey();
  EXPECT_TRUE(store().state().isEditing);
  editorRow().notesField().onEscapeKey();
  EXPECT_FALSE(store().state().isEditing);
  ASSERT_EQ(store().state().progression.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_TRUE(sameChord(store().state().progression[i], before[i]));
}

TEST_F(InspectorTest, APressOutsideTheEditorSavesAndEscapeCancels) {
  store().setIsEditing(true);
  type(editorRow().symbolField(), "Dm7");
  // A press outside the editor, here on the keyboard bar's voicing button, commits the typed Dm7
  // to index 2.
  pressOn(bar.voicingButton());
  EXPECT_FALSE(store().state().isEditing);
  EXPECT_EQ(chordSymbol(store().state().progression[2]), "Dm7");

  store().setIsEditing(true);
  type(editorRow().symbolField(), "E");
  // A press inside the editor is not treated as a dismissal, so the typed E stays pending until
  // Escape discards it.
  EXPECT_FALSE(pressOn(editorRow().notesField()).dismissed) << "inside the editor";
  EXPECT_TRUE(workbench.dismissals().escape());
  EXPECT_FALSE(store().state().isEditing);
  EXPECT_EQ(chordSymbol(store().state().progression[2]), "Dm7");
}

TEST_F(InspectorTest, TheEditorFollowsChangesOfItsChordAndClosesForSeveral) {
  store().setIsEditing(true);
  type(editorRow().symbolField(), "Am");
  // Changing the spelling refills the fields from the stored chord, so the typed Am is lost and G7
  // shows again.
  store().setAccidentals(Accidentals::Flat);  // a change of spelling sets the editor anew
  EXPECT_EQ(editorRow().symbolField().getText(), "G7");
  // A multi-chord selection shows Inspecting and clears editingNotes. The store's editing flag
  // stays set, so a single selection reopens the editor on the new chord.
  store().select(std::vector<int>{1, 2});
  EXPECT_EQ(inspector.mode(), Inspector::Mode::Inspecting);
  EXPECT_TRUE(store().state().editingNotes.empty());
  store().select(1);
  EXPECT_EQ(inspector.mode(), Inspector::Mode::Editing) << "still editing, now this chord";
  EXPECT_EQ(editorRow().symbolField().getText(), "Am");
}

// The inspector's preferred height is the same across placeholder, inspecting and editing, so
// surrounding layout does not jump.
TEST_F(InspectorTest, HeightStaysTheSameInEveryMode) {
  const int height = inspector.preferredHeight();
  const Progression chords = store().state().progression;
  store().setProgression({});
  EXPECT_EQ(inspector.preferredHeight(), height);
  store().setProgression(chords);
  store().select(1);
  store().setIsEditing(true);
  EXPECT_EQ(inspector.preferredHeight(), height);

  auto rows = std::make_unique<juce::Component>();
  rows->setSize(100, 120);
  juce::Component* shownRows = rows.get();
  int changes = 0;
  // The callback counts notifications, so the test can check that installing rows and resizing
  // them each report exactly once.
  inspector.onPreferredHeightChanged = [&changes] { ++changes; };
  inspector.setTransformRows(std::move(rows));
  EXPECT_EQ(changes, 1);
  // With 120 px rows, the height is 26 + 40 + 12 + 120 = 198.
  EXPECT_EQ(inspector.preferredHeight(), 2 * 13 + 40 + 12 + 120);
  store().setProgression({});
  // The placeholder's height only takes effect once layOut reapplies the bounds. It takes 120 + 52
  // = 172, and the rows hide while nothing is selected.
  layOut();
  EXPECT_EQ(inspector.placeholder().getHeight(), 120 + 52);
  EXPECT_FALSE(shownRows->isVisible());

  // The inspector watches the rows' size, so a resize alone fires the callback a second time.
  shownRows->setSize(100, 150);  // measured again whenever it changes
  EXPECT_EQ(changes, 2);
}

TEST_F(InspectorTest, RowsFadeAndIgnoreThePointerWhileOnlyRestsAreSelected) {
  auto rows = std::make_unique<juce::Component>();
  rows->setSize(100, 80);
  juce::Component* shownRows = rows.get();
  inspector.setTransformRows(std::move(rows));
  // A rest keeps its former type in originalType, and type "Rest" marks it.
  Chord rest = store().state().progression[1];
  rest.originalType = rest.type;
  rest.type = "Rest";
  store().updateAt(1, rest);
  store().select(1);
  // With only a rest selected, the rows fade to 30% and pass clicks through, for themselves and
  // their children alike. Adding a real chord restores full opacity.
  EXPECT_NEAR(shownRows->getAlpha(), 0.3f, 0.01f);
  bool clicks = true, childClicks = true;
  shownRows->getInterceptsMouseClicks(clicks, childClicks);
  EXPECT_FALSE(clicks);
  EXPECT_FALSE(childClicks);
  store().select(std::vector<int>{1, 2});
  EXPECT_FLOAT_EQ(shownRows->getAlpha(), 1.0f);
}

// Each step must leave the screen matching a fresh paint, which catches any region the change
// forgot to repaint.
TEST_F(InspectorTest, RepaintsEverythingEachStepChanges) {
  onScreen();
  store().select(1);
  EXPECT_TRUE(screenIsCurrent("selecting another chord"));
  store().select(std::vector<int>{0, 3});
  EXPECT_TRUE(screenIsCurrent("selecting two chords"));
  click(header().lengthControls().lockButton());
  EXPECT_TRUE(screenIsCurrent("locking their lengths"));
  const Progression chords = store().state().progression;
  store().setProgression({});
  EXPECT_TRUE(screenIsCurrent("selecting nothing"));
  store().setProgression(chords);
  store().select(2);
  store().setIsEditing(true);
  EXPECT_TRUE(screenIsCurrent("opening the editor"));
  type(editorRow().notesField(), "C4 G4 E5");
  EXPECT_TRUE(screenIsCurrent("typing a custom cluster"));
  type(editorRow().notesField(), "C4 E#4");
  EXPECT_TRUE(screenIsCurrent("typing an invalid note"));
  type(editorRow().symbolField(), "Bb7");
  EXPECT_TRUE(screenIsCurrent("typing a symbol"));
  click(editorRow().saveButton());
  EXPECT_TRUE(screenIsCurrent("saving"));
  click(header().clipboardButton());
  EXPECT_TRUE(screenIsCurrent("opening the clipboard menu"));
  header().clipboardMenu()->choose(1);
  EXPECT_TRUE(screenIsCurrent("copying"));
}

}  // namespace
}  // namespace zandiro
