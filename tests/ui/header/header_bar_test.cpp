/*
 * Exercises the header bar against a workbench rig's store and services. Covered are the
 * regenerate button's label and lock handling, key and mood choices that lock the key, the
 * detected-key button and the accidentals toggle. The complexity segments and the Type In row are
 * tested too, along with the row's parsing of chord symbols and Roman numerals and its dismissal.
 * Each test drives controls by click, menu choice or the field's key callbacks, then reads back
 * store state or the control's label, tooltip and title. The fixture sizes the header at 1112 px
 * wide and its preferred height before any test runs.
 */
#include "ui/header/header_bar.h"

#include <gtest/gtest.h>

#include "state/key_map.h"
#include "theory/chord_text_parser.h"
#include "theory/key_detection.h"
#include "ui/header/header_test_rig.h"
#include "ui/header/header_texts.h"
#include "ui/header/regenerate_label.h"
#include "ui/header/ui_string.h"
#include "ui/kit/action_menu.h"

namespace zandiro {
namespace {

using ui_test::click;

class HeaderBarTest : public header_test::WorkbenchRig {
 protected:
  HeaderBarTest() { header.setBounds(0, 0, 1112, header.preferredHeight()); }

  // Opens Type In, types `text` and presses Enter (which the text field
  // reports through a posted message; here at once).
  void typeIn(const juce::String& text) {
    // Clicking the button opens the row. Setting the text without a notification and calling
    // onReturnKey directly submits at once, with no message loop involved.
    click(header.typeInButton());
    header.typeInRow().field().setText(text, juce::dontSendNotification);
    header.typeInRow().field().onReturnKey();
  }

  HeaderBar header{services};
};

TEST_F(HeaderBarTest, RegenerateCountsTheUnlockedChords) {
  EXPECT_EQ(header.regenerateButton().label(), "Regenerate");
  // One of four chords locked leaves three to regenerate, hence "Regen 3".
  store().setLocked({false, true, false, false});
  EXPECT_EQ(header.regenerateButton().label(), "Regen 3");
  EXPECT_TRUE(header.regenerateButton().getTooltip().startsWith(uiString(kRegenUnlockedTooltip)));

  // The locked chord at index 1 must keep its id through a regenerate.
  const Chord kept = store().state().progression[1];
  click(header.regenerateButton());
  EXPECT_EQ(store().state().progression[1].id, kept.id);

  // With every chord locked there is nothing to regenerate, so the button is disabled and shows
  // its own tooltip.
  store().setLocked({true, true, true, true});
  EXPECT_EQ(header.regenerateButton().label(), "All locked");
  EXPECT_FALSE(header.regenerateButton().isEnabled());
  EXPECT_EQ(header.regenerateButton().getTooltip(), uiString(kAllLockedTooltip));
}

TEST_F(HeaderBarTest, ChoosingAKeyRootOrMoodLocksTheKey) {
  // With a C, F, G progression and the key unlocked, the key would otherwise follow detection.
  // Every choice below must set lockKey.
  store().setProgression(ui_test::chords({{0, "Major"}, {5, "Major"}, {7, "Major"}}));
  ASSERT_FALSE(store().state().lockKey);

  header.keySelector().openMenu();
  ASSERT_NE(header.keySelector().menu(), nullptr);
  header.keySelector().menu()->choose(2);  // D
  EXPECT_EQ(store().state().anchor, 2);
  EXPECT_TRUE(store().state().lockKey);

  store().setLockKey(false);
  // Segment 0 is already selected, yet pressing it still locks the key.
  click(header.moodControl().segment(0));  // MAJ, already shown: still locks
  EXPECT_TRUE(store().state().lockKey);
  click(header.moodControl().segment(1));
  EXPECT_EQ(store().state().mood, Mode::Minor);
  EXPECT_EQ(header.moodControl().selectedIndex(), 1);
}

TEST_F(HeaderBarTest, DetectedButtonAdoptsTheDetectedKey) {
  // This progression detects as A minor. Anchor 6, major, locked, is a key whose notes clash with
  // it, so the button is enabled and shows a conflict.
  store().setProgression(ui_test::chords({{9, "Minor"}, {2, "Minor"}, {4, "Major"}, {9, "Minor"}}));
  const Key detected = detectKey(store().state().progression);
  store().setAnchor(6);  // F# major: A minor's C, D and F lie outside
  store().setMood(Mode::Major);
  store().setLockKey(true);

  auto& button = header.detectedButton();
  EXPECT_TRUE(button.isEnabled());
  EXPECT_TRUE(button.showsConflict());
  EXPECT_TRUE(button.getTooltip().startsWith("Adopt Key"));

  click(button);
  // Adopting keeps the key locked, now on the detected key. With nothing left to adopt, the button
  // is disabled and its tooltip switches to the match text.
  EXPECT_EQ(store().effectiveKey(), detected);
  EXPECT_TRUE(store().state().lockKey);
  EXPECT_FALSE(button.isEnabled());
  EXPECT_FALSE(button.showsConflict());
  EXPECT_TRUE(button.getTooltip().startsWith("Key Matches"));
}

TEST_F(HeaderBarTest, DetectedButtonSpellsTheRootInTheOwnCaseOfNoteNames) {
  store().setAccidentals(Accidentals::Flat);
  store().setProgression(ui_test::chords({{10, "Major"}, {3, "Major"}, {5, "Major"}}));
  auto& button = header.detectedButton();
  ASSERT_EQ(button.label(), "Bb MAJ");

  // Drawn as given: an upper-cased "BB MAJ" would read as another note.
  const juce::Image asGiven = ui_test::snapshot(button);
  // The same view is shown again with only the label changed, so any pixel difference comes from
  // the label's letter case.
  DetectedKeyView shouted =
      detectedKeyView(store().state().progression, store().effectiveKey(), Accidentals::Flat);
  shouted.label = "BB MAJ";
  button.show(shouted);
  const juce::Image upperCased = ui_test::snapshot(button);
  // The scan stops at the first differing pixel.
  bool differs = false;
  for (int y = 0; y < asGiven.getHeight() && !differs; ++y)
    for (int x = 0; x < asGiven.getWidth() && !differs; ++x)
      differs = asGiven.getPixelAt(x, y) != upperCased.getPixelAt(x, y);
  EXPECT_TRUE(differs);
}

TEST_F(HeaderBarTest, AccidentalsButtonFlipsTheSpellingAndTheKeyNames) {
  store().setAccidentals(Accidentals::Sharp);
  EXPECT_EQ(header.accidentalsButton().getTitle(), uiString(kSwitchToFlatsName));
  click(header.accidentalsButton());
  EXPECT_EQ(store().state().accidentals, Accidentals::Flat);
  EXPECT_EQ(header.accidentalsButton().glyph(), HeaderGlyph::Flat);
  EXPECT_EQ(header.accidentalsButton().getTitle(), uiString(kSwitchToSharpsName));
  // Index 10 of the key selector, one step below B, is spelled "Bb" once flats are chosen.
  EXPECT_EQ(header.keySelector().items()[10], "Bb");
}

TEST_F(HeaderBarTest, ComplexitySegmentsCarryTheirTooltipsAndSetTheLevel) {
  auto& control = header.complexityControl();
  // Six segments; index 3 is sevenths and index 5 sets Alterations.
  ASSERT_EQ(control.optionCount(), 6);
  EXPECT_EQ(control.segment(3).label(), "7ths");
  EXPECT_TRUE(control.segment(3).getTooltip().startsWith(uiString("Sevenths — Four-note")));
  click(control.segment(5));
  EXPECT_EQ(store().state().complexity, Complexity::Alterations);
}

TEST_F(HeaderBarTest, TypeInOpensWithTheChordSymbolsAndClosesOnCancel) {
  store().setProgression(ui_test::chords({{0, "Major"}, {9, "Minor"}}));
  click(header.typeInButton());
  auto& row = header.typeInRow();
  ASSERT_TRUE(row.isOpen());
  EXPECT_TRUE(row.isVisible());
  // Opening fills the field with the current progression as chord symbols separated by spaces.
  EXPECT_EQ(row.field().getText(), "C Am");

  row.field().onEscapeKey();
  EXPECT_FALSE(row.isOpen());
  // Escape closes the row, empties the field and leaves the progression as it was.
  EXPECT_TRUE(row.field().isEmpty());
  EXPECT_EQ(store().state().progression.size(), 2u);

  // A focus notification from elsewhere reopens the row.
  services.notifications.post(kFocusTypeInNotification);
  EXPECT_TRUE(row.isOpen());
}

TEST_F(HeaderBarTest, TypedChordNamesSetTheSpellingTheyUse) {
  struct Case {
    const char* text;
    Accidentals before;
    Accidentals after;
  };
  // Text using flats switches to flats and text using sharps to sharps. Text with neither leaves
  // the earlier spelling as it was.
  const Case cases[] = {
      {"Bb Eb F", Accidentals::Sharp, Accidentals::Flat},
      {"C#m F# B", Accidentals::Flat, Accidentals::Sharp},
      {"C F G", Accidentals::Flat, Accidentals::Flat},
      {"C F G", Accidentals::Sharp, Accidentals::Sharp},
  };
  for (const Case& c : cases) {
    store().setAccidentals(c.before);
    typeIn(c.text);
    EXPECT_EQ(store().state().accidentals, c.after) << c.text;
    EXPECT_EQ(store().state().progression.size(), 3u) << c.text;
    EXPECT_EQ(store().state().lastAction, "Entered chords");
    EXPECT_FALSE(header.typeInRow().isOpen()) << c.text;
  }
}

TEST_F(HeaderBarTest, RomanNumeralsAreReadInTheCurrentMood) {
  // With the key unlocked, the mood would follow detection and the numerals might be read in
  // major.
  store().setLockKey(true);  // else the mood follows the detected key
  store().setAnchor(9);
  store().setMood(Mode::Minor);
  typeIn("I vi IV V");

  // The expected chords are parsed in minor at anchor 9, and the same text is parsed in major for
  // contrast.
  const Progression expected = parseRomanNumerals("I vi IV V", Mode::Minor, 9);
  const Progression inMajor = parseRomanNumerals("I vi IV V", Mode::Major, 9);
  const Progression& entered = store().state().progression;
  ASSERT_EQ(entered.size(), 4u);
  EXPECT_EQ(store().state().lastAction, "Entered roman numerals");
  bool differsFromMajor = false;
  for (size_t i = 0; i < entered.size(); ++i) {
    EXPECT_EQ(entered[i].root, expected[i].root);
    EXPECT_EQ(entered[i].type, expected[i].type);
    differsFromMajor |= entered[i].root != inMajor[i].root || entered[i].type != inMajor[i].type;
  }
  // At least one chord must differ from the major reading, which proves the mood was used.
  EXPECT_TRUE(differsFromMajor);
}

TEST_F(HeaderBarTest, UnreadableTextKeepsTheRowOpenAndAPressOutsideSubmits) {
  const Progression before = store().state().progression;
  // Text that parses as neither chords nor numerals keeps the row open with the text and leaves
  // the progression unchanged.
  typeIn("hello there");
  EXPECT_TRUE(header.typeInRow().isOpen());
  EXPECT_EQ(header.typeInRow().field().getText(), "hello there");
  EXPECT_EQ(store().state().progression.size(), before.size());
  EXPECT_EQ(store().state().progression[0].id, before[0].id);

  // A press elsewhere in the window submits through the dismissal registry.
  header.typeInRow().field().setText("Dm G", juce::dontSendNotification);
  juce::Component elsewhere;
  // A press far away on an unrelated component goes through the dismissal registry, which submits
  // the field's text and closes the row.
  services.dismissals.examinePress({5000, 5000}, &elsewhere, false);
  EXPECT_FALSE(header.typeInRow().isOpen());
  EXPECT_EQ(store().state().progression.size(), 2u);
}

TEST_F(HeaderBarTest, EveryControlHasItsAccessibleNameAndTooltip) {
  EXPECT_EQ(header.keySelector().getTitle(), uiString(kKeyAccessibleName));
  EXPECT_EQ(header.keySelector().getTooltip(), uiString(kKeyTooltip));
  EXPECT_EQ(header.detectedButton().getTitle(), uiString(kDetectedAccessibleName));
  EXPECT_EQ(header.typeInButton().getTitle(), uiString(kTypeInAccessibleName));
  // The tooltip is the base text followed by " (" and a shortcut that depends on the platform.
  EXPECT_TRUE(header.typeInButton().getTooltip().startsWith(uiString(kTypeInTooltip) + " ("));
  EXPECT_TRUE(
      header.regenerateButton().getTooltip().startsWith(uiString(kRegenerateTooltip) + " ("));
}

}  // namespace
}  // namespace zandiro
