/*
 * Tests the transform rows installed under the inspector's header in the whole workbench rig, over
 * C, Am, F and G with Am selected. The rows read the selection from the store to decide each
 * button's state, tooltip and captions. A click calls back into the store, which the tests check
 * through chord symbols, voicings or the revision counter. The inspector owns the rows once they
 * are installed, and the fixture keeps a raw pointer for reaching their controls. Layout tests
 * resize the inspector and check how the rows wrap and report their height.
 */
#include "ui/inspector/transform_rows_view.h"

#include <gtest/gtest.h>

#include "theory/chord_symbol.h"
#include "ui/header/ui_string.h"
#include "ui/inspector/inspector_test_rig.h"

namespace zandiro {
namespace {

using ui_test::click;

// The inspector of a whole workbench with the real rows below its header row.
class TransformRowsViewTest : public inspector_test::InspectorRig {
 protected:
  TransformRowsViewTest() {
    store().setProgression(
        ui_test::chords({{0, "Major"}, {9, "Minor"}, {5, "Major"}, {7, "Major"}}));
    // The pointer is taken before ownership moves, and it stays valid while the inspector holds
    // the rows.
    auto made = std::make_unique<TransformRowsView>(store(), services.dismissals);
    rows = made.get();
    inspector.setTransformRows(std::move(made));
    store().select(1);
    // Installing rows changes the preferred height, so the bounds are laid out again.
    layOut();
  }

  std::string symbolAt(int index) {
    return chordSymbol(workbench.store().state().progression[static_cast<size_t>(index)]);
  }

  TransformRowsView* rows = nullptr;
};

// Bridge is enabled on Am at index 1 but not on the first chord, whose disabled reason is entry 1
// of the Bridge list.
TEST_F(TransformRowsViewTest, ButtonsShowTheirRulesAndTooltips) {
  KitButton& bridge = rows->transformButton(TransformKind::Bridge);
  EXPECT_TRUE(bridge.isEnabled());
  store().select(0);
  EXPECT_FALSE(bridge.isEnabled());
  EXPECT_EQ(bridge.getTooltip(), uiString(kBridgeDisabledTooltips[1]));
  store().select(std::vector<int>{1, 2});
  EXPECT_EQ(rows->transformButton(TransformKind::Smooth).getTooltip(),
            uiString(kSmoothDisabledTooltips[0]));
  // With several chords selected, the stepper uses its plural tooltip alongside the Alt+↑
  // shortcut.
  EXPECT_EQ(rows->stepper(StepperKind::Semitone).up.getTooltip(),
            uiTooltip(kSteppers[0].up.tooltipSeveral, "Alt+↑"));
  EXPECT_EQ(rows->stepper(StepperKind::Semitone).up.getTitle(), "Semitone Up");
  EXPECT_EQ(rows->voicingSelector().getTitle(), uiString(kCardVoicingName));
}

TEST_F(TransformRowsViewTest, AClickTransformsTheSelectionAndASpentButtonIsInert) {
  // Para on A minor gives A major.
  click(rows->transformButton(TransformKind::Para));
  EXPECT_EQ(symbolAt(1), "A");
  click(rows->stepper(StepperKind::Octave).up);
  // The octave caption shows one value for a single chord, and "Many" once two are selected.
  EXPECT_EQ(rows->stepper(StepperKind::Octave).box.caption(), "OCT: 5");
  store().select(std::vector<int>{1, 2});
  EXPECT_EQ(rows->stepper(StepperKind::Octave).box.caption(), "OCT: Many");

  // Every chord fits the scale of C major: Conform is spent and does nothing.
  store().select(std::vector<int>{2, 3});
  KitButton& conform = rows->transformButton(TransformKind::Conform);
  EXPECT_FALSE(conform.isEnabled());
  EXPECT_EQ(conform.getTooltip(), uiString(kConformSpentSeveral));
  // An unchanged revision shows the click on the spent button wrote nothing to the store.
  const uint64_t revision = store().revision();
  click(conform);
  EXPECT_EQ(store().revision(), revision);
}

// Narrowing the inspector to 360 px wraps the rows onto more lines. Their height must then equal
// heightFor at the new width.
TEST_F(TransformRowsViewTest, TheRowsWrapAndTheInspectorTakesTheirHeight) {
  const int wide = rows->getHeight();
  inspector.setBounds(inspector.getX(), inspector.getY(), 360, inspector.getHeight());
  EXPECT_GT(rows->getHeight(), wide);
  EXPECT_EQ(rows->getHeight(), rows->heightFor(rows->getWidth()));
  // Controls that wrap start a new line 6 px below the last.
  const auto& first = rows->transformButton(TransformKind::Para);
  const auto& last = rows->transformButton(TransformKind::Conform);
  EXPECT_GT(last.getY(), first.getY());
  // Every wrapped line starts a whole number of control heights plus line gaps below the first.
  EXPECT_EQ((last.getY() - first.getY()) % (kControlHeight + SectionRow::kLineGap), 0);
}

TEST_F(TransformRowsViewTest, TheCardVoicingDropDownAppliesAStyleToEverySelectedChord) {
  Progression chords = store().state().progression;
  chords[0].voicing = "Drop 2";
  // preserveVoicing keeps chord 0's Drop 2 through the load, so the two selected chords differ and
  // the selector reads "Many".
  store().setProgression(chords, "Loaded progression", {.preserveVoicing = true});
  store().select(std::vector<int>{0, 1});
  DropDownSelector& selector = rows->voicingSelector();
  EXPECT_EQ(selector.shownText().toUpperCase(), "MANY");
  const auto& items = selector.items();
  const auto spread = std::find(items.begin(), items.end(), juce::String("Spread"));
  ASSERT_NE(spread, items.end());
  // Choosing by item index applies Spread to both selected chords. The selector then shows that
  // single shared style.
  selector.onChange(static_cast<int>(spread - items.begin()));
  EXPECT_EQ(store().state().progression[0].voicing, "Spread");
  EXPECT_EQ(store().state().progression[1].voicing, "Spread");
  EXPECT_EQ(selector.shownText().toUpperCase(), "SPREAD");
  EXPECT_TRUE(rows->followGlobalButton().isEnabled());
}

// "Mixed / Many" and "Custom / Edited" for several chords name what is
// selected; they sit in the menu greyed out and choosing one changes nothing.
TEST_F(TransformRowsViewTest, TheCardVoicingMenuGreysOutWhatCannotBeChosen) {
  Progression chords = store().state().progression;
  chords[0].voicing = "Drop 2";
  chords[1].customNotes = std::vector<int>{60, 63, 67, 70};
  store().setProgression(chords, "Loaded progression", {.preserveVoicing = true});
  // The three selected chords hold Drop 2, custom notes and the default style, which puts both
  // greyed rows in the menu.
  store().select(std::vector<int>{0, 1, 2});
  DropDownSelector& selector = rows->voicingSelector();
  selector.openMenu();
  ActionMenu* menu = selector.menu();
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> greyed;
  for (int i = 0; i < menu->itemCount(); ++i)
    if (menu->item(i).disabled) greyed.push_back(menu->item(i).label.toStdString());
  EXPECT_EQ(greyed, (std::vector<std::string>{"Mixed / Many", "Custom / Edited"}));
  // Choosing a greyed row keeps the menu open and leaves every voicing as it was.
  menu->choose(0);
  EXPECT_NE(selector.menu(), nullptr);  // a greyed row leaves the menu open
  EXPECT_EQ(store().state().progression[0].voicing, "Drop 2");
  EXPECT_EQ(selector.shownText().toUpperCase(), "MANY");
  selector.closeMenu();
}

// With suggestions anchored, the inspector switches to Suggesting and hides the transform rows.
// The preview chip is then found through the inspector's own panel.
TEST_F(TransformRowsViewTest, PlaybackStartingStopsAHeldPreview) {
  store().setSuggestionsIndex(1);
  ASSERT_EQ(inspector.mode(), Inspector::Mode::Suggesting);
  EXPECT_FALSE(rows->isVisible());
  SuggestionChip* held = nullptr;
  for (size_t k = 0; k < 4 && held == nullptr; ++k)
    for (auto& chip : inspector.suggestPanel().chipsOf(k))
      if (!chip->isNotApplicable()) held = chip.get();
  ASSERT_NE(held, nullptr);
  PreviewArea& area = held->previewArea();
  area.mouseDown(ui_test::mouseEventAt(area, area.getLocalBounds().toFloat().getCentre()));
  ASSERT_TRUE(area.isSounding());
  // Starting playback must silence a held preview. Playback is stopped again so the test leaves it
  // idle.
  services.playback.play();
  EXPECT_FALSE(area.isSounding());
  services.playback.stop();
}

// After each click the screen must equal a fresh paint, covering transforms, the whole selection,
// and opening and closing suggestions.
TEST_F(TransformRowsViewTest, RepaintsEverythingEachClickChanges) {
  onScreen();
  click(rows->transformButton(TransformKind::Rel));
  EXPECT_TRUE(screenIsCurrent("relative"));
  click(rows->stepper(StepperKind::Inversion).up);
  EXPECT_TRUE(screenIsCurrent("inverting"));
  click(rows->rootButton());
  EXPECT_TRUE(screenIsCurrent("root position"));
  store().select(std::vector<int>{0, 1, 2, 3});
  EXPECT_TRUE(screenIsCurrent("selecting all"));
  click(rows->transformButton(TransformKind::Flip));
  EXPECT_TRUE(screenIsCurrent("flipping all"));
  click(rows->stepper(StepperKind::Octave).down);
  EXPECT_TRUE(screenIsCurrent("an octave down"));
  click(rows->fitButton());
  EXPECT_TRUE(screenIsCurrent("fitting"));
  store().setSuggestionsIndex(1);
  EXPECT_TRUE(screenIsCurrent("opening suggestions"));
  click(inspector.suggestPanel().closeButton());
  EXPECT_TRUE(screenIsCurrent("closing suggestions"));
}

}  // namespace
}  // namespace zandiro
