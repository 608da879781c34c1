/*
 * Checks MultiSelectionCollapse, which watches presses and Escape through the DismissalRegistry
 * and shrinks a multiple selection back to the last single one. SetUp first selects 2 alone, then
 * 0, 1 and 2 together, and lays out a window holding a cards area and a button. The predicate
 * handed to the collapse counts only the cards component as a card.
 */
#include "ui/frame/multi_selection_collapse.h"

#include <gtest/gtest.h>

#include "ui/ui_test_support.h"

namespace zandiro {
namespace {

class MultiSelectionCollapseTest : public ui_test::GuiTest {
 protected:
  void SetUp() override {
    store.select(2);  // the last single selection
    store.select(std::vector<int>{0, 1, 2});
    window.setBounds(0, 0, 400, 300);
    cards.setBounds(0, 0, 200, 100);
    button.setBounds(300, 0, 50, 30);
    window.addAndMakeVisible(cards);
    window.addAndMakeVisible(button);
  }

  // Sends the press through the registry at the target's screen centre, with the target as the
  // pressed component.
  PressOutcome pressOn(juce::Component& target, bool shiftCommandOrControl = false) {
    return dismissals.examinePress(target.getScreenBounds().getCentre(), &target,
                                   shiftCommandOrControl);
  }

  Store store;
  DismissalRegistry dismissals;
  juce::Component window, cards;
  juce::TextButton button;
  MultiSelectionCollapse collapse{store, dismissals,
                                  [this](juce::Component* pressed) { return pressed == &cards; }};
};

TEST_F(MultiSelectionCollapseTest, APlainPressOnEmptySpaceKeepsOnlyTheLastSingleSelection) {
  pressOn(window);
  EXPECT_EQ(store.state().selected, std::vector<int>{2});
}

// A modified press, a press on the cards and a press on a control all leave the three selected.
TEST_F(MultiSelectionCollapseTest, ModifiersCardsAndControlsKeepTheSelection) {
  pressOn(window, /*shiftCommandOrControl=*/true);
  pressOn(cards);
  pressOn(button);
  EXPECT_EQ(store.state().selected, (std::vector<int>{0, 1, 2}));
}

// With a card menu open, a plain press on empty space leaves all three selected.
TEST_F(MultiSelectionCollapseTest, AnOpenCardMenuTakesThePressInstead) {
  store.setOpenCardMenuIndex(1);
  pressOn(window);
  EXPECT_EQ(store.state().selected.size(), 3u);
}

// escape() returns true, and the selection falls back to the single 2.
TEST_F(MultiSelectionCollapseTest, EscapeCollapsesWhenNothingAboveIsOpen) {
  EXPECT_TRUE(dismissals.escape());
  EXPECT_EQ(store.state().selected, std::vector<int>{2});
}

}  // namespace
}  // namespace zandiro
