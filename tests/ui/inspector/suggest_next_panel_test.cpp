/*
 * Tests the suggest-next panel alone over a bare Store holding C, Am, F and G, with no workbench.
 * The store's suggestions anchor drives what the panel shows. Its four sections hold suggestion
 * chips, and each chip's preview area calls back into the test fixture, which counts previews and
 * stops instead of playing sound. The tests press and drag preview areas directly, click add
 * buttons, and switch the append mode.
 */
#include "ui/inspector/suggest_next_panel.h"

#include <gtest/gtest.h>

#include "ui/header/ui_string.h"
#include "ui/inspector/inspector_test_rig.h"
#include "ui/ui_test_support.h"

namespace zandiro {
namespace {

using ui_test::click;
using ui_test::mouseEventAt;

// A panel over a store whose previews are counted instead of sounded.
class SuggestNextPanelTest : public ui_test::GuiTest {
 protected:
  SuggestNextPanelTest() {
    store.setProgression(ui_test::chords({{0, "Major"}, {9, "Minor"}, {5, "Major"}, {7, "Major"}}));
    panel.setLookAndFeel(&look);
    panel.setBounds(0, 0, 1100, 240);
  }
  // This detaches the look-and-feel so the panel holds no pointer to it when the members are
  // destroyed.
  ~SuggestNextPanelTest() override { panel.setLookAndFeel(nullptr); }

  // Scans the four sections in order and returns the first chip that offers a suggestion. It
  // throws if all are not-applicable, so a test fails loudly rather than dereference nothing.
  SuggestionChip& firstChip() {
    for (size_t k = 0; k < 4; ++k)
      for (auto& chip : panel.chipsOf(k))
        if (!chip->isNotApplicable()) return *chip;
    throw std::logic_error("no chip");
  }

  Store store;
  ThemeLookAndFeel look{Theme::Light};
  std::vector<std::vector<int>> previews;
  int stops = 0;
  // The panel is declared last, so the store, look and counters its callbacks touch already exist
  // when it is built.
  SuggestNextPanel panel{store, [this](std::vector<int> notes) { previews.push_back(notes); },
                         [this] { ++stops; }};
};

// An anchor of index 1 names Am at position 2/4. With no chords and no anchor, the header invites
// a first chord and hides the caption.
TEST_F(SuggestNextPanelTest, TheHeaderNamesTheAnchorOrAFirstChord) {
  store.setSuggestionsIndex(1);
  EXPECT_EQ(panel.anchorName().text(), "Am");
  EXPECT_EQ(panel.anchorPosition().text(), "2/4");
  EXPECT_TRUE(panel.anchorCaption().isVisible());

  store.setProgression({});
  store.setSuggestionsIndex(std::nullopt);
  EXPECT_EQ(panel.anchorName().text(), uiString(kSuggestingFirst));
  EXPECT_FALSE(panel.anchorCaption().isVisible());
}

TEST_F(SuggestNextPanelTest, ASectionWithoutSuggestionsHoldsOneNotApplicableChip) {
  // Nothing leads on by voice-leading from a suspended chord.
  store.setProgression(ui_test::chords({{0, "Major"}, {2, "sus4"}, {7, "Major"}}));
  store.setSuggestionsIndex(1);
  for (size_t k = 0; k < 4; ++k)
    EXPECT_EQ(panel.section(k).getTitle(), uiString(kSuggestionSections[k]));
  // Section 1, voice-led, has no suggestions after the sus4. It still holds exactly one
  // placeholder chip, so the section never renders empty, and that chip has no add button.
  auto& voiceLed = panel.chipsOf(1);
  ASSERT_EQ(voiceLed.size(), 1u);
  EXPECT_TRUE(voiceLed.front()->isNotApplicable());
  EXPECT_EQ(voiceLed.front()->getTooltip(), uiString(kNoSuggestionsTooltip));
  EXPECT_FALSE(voiceLed.front()->addButton().isVisible());
  EXPECT_FALSE(panel.chipsOf(0).front()->isNotApplicable());
  SuggestionChip& offered = *panel.chipsOf(0).front();
  EXPECT_TRUE(offered.addButton().getTitle().startsWith(uiString(kAddNameStart)));
  EXPECT_TRUE(offered.previewArea().getTooltip().startsWith(uiString(kPreviewTooltipStart)));
  EXPECT_TRUE(offered.previewArea().getTooltip().endsWith(uiString(kPreviewTooltipEnd)));
}

TEST_F(SuggestNextPanelTest, HoldingPreviewsAndDraggingOffStopsIt) {
  store.setSuggestionsIndex(1);
  PreviewArea& area = firstChip().previewArea();
  // Pressing the centre sends one non-empty preview and starts sounding.
  area.mouseDown(mouseEventAt(area, area.getLocalBounds().toFloat().getCentre()));
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_FALSE(previews.front().empty());
  EXPECT_TRUE(area.isSounding());
  // Dragging out to (−30, −30), outside the area, stops the preview at once.
  area.mouseDrag(mouseEventAt(area, {-30.0f, -30.0f}));
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(area.isSounding());
  area.mouseUp(mouseEventAt(area, {-30.0f, -30.0f}, {}));
  EXPECT_EQ(stops, 1);  // stopped once, not again on release
}

TEST_F(SuggestNextPanelTest, APreviewHeldWhileThePanelChangesIsStopped) {
  store.setSuggestionsIndex(1);
  PreviewArea& area = firstChip().previewArea();
  area.mouseDown(mouseEventAt(area, area.getLocalBounds().toFloat().getCentre()));
  // Closing suggestions rebuilds the panel while a preview is held. The held preview must be
  // stopped once, or it would keep sounding with no area left to release it.
  store.closeSuggestions();
  EXPECT_EQ(stops, 1);
}

TEST_F(SuggestNextPanelTest, PlusAddsTheChordAndFollowOrStayMovesTheAnchor) {
  store.setSuggestionsIndex(1);
  // In follow mode, adding after Am inserts at index 2, giving 5 chords. The anchor moves onto the
  // new chord.
  click(firstChip().addButton());
  EXPECT_EQ(store.state().progression.size(), 5u);
  EXPECT_EQ(store.state().suggestionsIndex->afterIndex, 2);  // follows the new chord

  // Index 1 of the append mode is stay. Adding again gives 6 chords and leaves the anchor at 2.
  panel.appendMode().onChange(1);
  EXPECT_TRUE(store.state().suggestionsStayMode);
  EXPECT_EQ(panel.appendMode().selectedIndex(), 1);
  click(firstChip().addButton());
  EXPECT_EQ(store.state().progression.size(), 6u);
  EXPECT_EQ(store.state().suggestionsIndex->afterIndex, 2);  // stays on its anchor

  click(panel.closeButton());
  EXPECT_FALSE(store.state().suggestionsIndex.has_value());
}

}  // namespace
}  // namespace zandiro
