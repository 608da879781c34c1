/*
 * Tests ActionMenu and DropDownSelector together with a DismissalRegistry. A shown menu hangs
 * below its trigger in the window's menu layer, follows window resizes and trigger scrolls, and
 * closes on Escape, an outside press, a chosen item or the loss of its trigger; each close removes
 * its registry entry. The fixture builds an 800×600 window whose content panel holds the trigger
 * and a second button, "elsewhere". Tests keep the menu in a SafePointer so they can see it delete
 * itself. Row rendering is checked by counting palette-coloured pixels in snapshots.
 */
#include "ui/kit/action_menu.h"

#include <gtest/gtest.h>

#include "ui/kit/drop_down_selector.h"
#include "ui/kit/floating_layers.h"
#include "ui/kit/kit_button.h"
#include "ui/kit/theme_look_and_feel.h"
#include "ui/ui_test_support.h"

namespace zandiro {
namespace {

using ui_test::countPixels;
using ui_test::mouseEventAt;

class ActionMenuTest : public ui_test::GuiTest {
 protected:
  ActionMenuTest() {
    window.setLookAndFeel(&lookAndFeel);
    window.setBounds(0, 0, 800, 600);
    window.setVisible(true);
    window.addAndMakeVisible(content);
    content.setBounds(window.getLocalBounds());
    content.addAndMakeVisible(trigger);
    trigger.setBounds(300, 100, 100, 32);
    content.addAndMakeVisible(elsewhere);
    elsewhere.setBounds(10, 500, 100, 32);
  }
  // Detaches the look and feel from the window before the fixture's members are destroyed.
  ~ActionMenuTest() override { window.setLookAndFeel(nullptr); }

  // Each action records its key in `ran` when run. Paste is disabled and Delete is marked as
  // danger, which the tests for choosing and rendering rely on.
  std::vector<MenuAction> actions() {
    return {
        {"copy", "Copy", LineIcon::Copy, "Ctrl+C", false, false, [this] { ran.push_back("copy"); }},
        {"paste", "Paste", std::nullopt, "", true, false, [this] { ran.push_back("paste"); }},
        {"delete", "Delete", LineIcon::Trash, "Del", false, true,
         [this] { ran.push_back("delete"); }},
    };
  }

  ThemeLookAndFeel lookAndFeel{Theme::Light};
  juce::Component window, content, elsewhere;
  KitButton trigger{"Card"};
  DismissalRegistry registry;
  std::vector<std::string> ran;
};

// The menu is parented to the window, not the trigger's panel. Its top is the trigger bottom plus
// 4 (100 + 32 + 4 = 136), and its centre x is the trigger's 350.
TEST_F(ActionMenuTest, HangsBelowItsTriggerInTheMenuLayerAndFollowsTheWindow) {
  int closes = 0;
  ActionMenuOptions options;
  options.onClose = [&] { ++closes; };
  juce::Component::SafePointer<ActionMenu> menu =
      ActionMenu::show(trigger, actions(), registry, options);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->getParentComponent(), &window);
  EXPECT_EQ(floatingLayerOf(*menu), FloatingLayer::Menus);
  EXPECT_GE(menu->getWidth(), 150);
  EXPECT_EQ(menu->getY(), trigger.getBottom() + 4);
  EXPECT_EQ(menu->getBounds().getCentreX(), trigger.getBounds().getCentreX());
  EXPECT_EQ(menu->itemCount(), 3);

  // The window narrows: the menu stays 8 px inside its right edge.
  window.setSize(400, 600);
  // With the window narrowed to 400 px, the menu is shifted so its right edge sits at 392.
  EXPECT_EQ(menu->getRight(), 400 - 8);
  // Its trigger scrolls: the menu moves with it.
  content.setTopLeftPosition(0, -50);
  // Moving the content panel up 50 px moves the menu by the same amount, so placement is
  // recomputed from the trigger's position in the window.
  EXPECT_EQ(menu->getY(), trigger.getBottom() + 4 - 50);

  // Escape, given to the registry, closes it.
  EXPECT_TRUE(registry.escape());
  EXPECT_EQ(menu, nullptr);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(registry.entryCount(), 0u);
}

// The Escape key reaching a menu goes to the registry, which dismisses only the top-priority
// active entries. First that is the priority-2 entry alone. Once it reports inactive, both menus
// share the top priority and close on the same key press.
TEST_F(ActionMenuTest, EscapeOnAFocusedMenuGoesThroughTheRegistry) {
  juce::Component::SafePointer<ActionMenu> first = ActionMenu::show(trigger, actions(), registry);
  juce::Component::SafePointer<ActionMenu> second =
      ActionMenu::show(elsewhere, actions(), registry);
  int higherDismissals = 0;
  DismissalEntry higher;
  higher.id = "higher";
  higher.priority = 2;
  bool higherOpen = true;
  higher.isActive = [&] { return higherOpen; };
  higher.onDismiss = [&](DismissReason) {
    ++higherDismissals;
    higherOpen = false;
  };
  auto registration = registry.add(std::move(higher));

  // Something above the menus is open: Escape closes that, and the menus stay.
  EXPECT_TRUE(first->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));
  EXPECT_EQ(higherDismissals, 1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);

  // Then both menus of the top priority close together.
  EXPECT_TRUE(first->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(second, nullptr);
}

// choose(1) on the disabled Paste row neither runs it nor closes the menu. A mouse-up over row 2
// runs Delete and closes the menu.
TEST_F(ActionMenuTest, ChoosingRunsTheActionAndClosesButDisabledItemsAreInert) {
  juce::Component::SafePointer<ActionMenu> menu = ActionMenu::show(trigger, actions(), registry);
  menu->choose(1);
  EXPECT_TRUE(ran.empty());
  ASSERT_NE(menu, nullptr);

  // A release over the third row chooses it.
  const auto row = menu->itemBounds(2).getCentre().toFloat();
  menu->mouseUp(mouseEventAt(*menu, row, {}));
  EXPECT_EQ(ran, std::vector<std::string>{"delete"});
  EXPECT_EQ(menu, nullptr);
  // Only the content panel is left in the window, so the menu's shadow is removed along with it.
  EXPECT_EQ(window.getNumChildComponents(), 1);  // its shadow went with it
}

TEST_F(ActionMenuTest, DangerItemsHoverInDangerHoverAndDisabledOnesAreFaded) {
  juce::Component::SafePointer<ActionMenu> menu = ActionMenu::show(trigger, actions(), registry);
  const auto& palette = kLightThemePalette;
  menu->mouseMove(mouseEventAt(*menu, menu->itemBounds(2).getCentre().toFloat(), {}));
  EXPECT_EQ(menu->hoveredItem(), 2);
  auto image = ui_test::snapshot(*menu);
  const auto dangerRow = menu->itemBounds(2);
  // More than ten rows of pixels across the danger row must show dangerHover, and some white label
  // pixels must show on top of it.
  EXPECT_GT(countPixels(image, palette.dangerHover, dangerRow, 2), dangerRow.getWidth() * 10);
  EXPECT_GT(countPixels(image, juce::Colours::white, dangerRow, 2), 5);

  // Hovering the disabled row lights nothing; its label is faded towards the card.
  menu->mouseMove(mouseEventAt(*menu, menu->itemBounds(1).getCentre().toFloat(), {}));
  image = ui_test::snapshot(*menu);
  EXPECT_EQ(countPixels(image, palette.hover, menu->itemBounds(1), 2), 0);
  // The disabled row shows no hover fill and no foreground-coloured text within a tolerance of 20,
  // while the enabled row 0 does. That is the test for the faded label.
  EXPECT_EQ(countPixels(image, palette.fg, menu->itemBounds(1), 20), 0);
  EXPECT_GT(countPixels(image, palette.fg, menu->itemBounds(0), 20), 0);
  menu->close();
}

// Presses on a safe area (the trigger) or on the menu itself dismiss nothing. A press elsewhere
// closes the menu, reports swallow because swallowClick was set, and runs no action.
TEST_F(ActionMenuTest, APressOutsideClosesItThroughTheRegistryButNotOnItsSafeAreas) {
  ActionMenuOptions options;
  options.safeAreas = {&trigger};
  options.swallowClick = true;
  juce::Component::SafePointer<ActionMenu> menu =
      ActionMenu::show(trigger, actions(), registry, options);
  const auto at = [](juce::Component& c) {
    return c.localPointToGlobal(c.getLocalBounds().getCentre());
  };

  EXPECT_FALSE(registry.examinePress(at(trigger), &trigger, false).dismissed);
  EXPECT_FALSE(registry.examinePress(at(*menu), menu.getComponent(), false).dismissed);
  ASSERT_NE(menu, nullptr);
  const auto outcome = registry.examinePress(at(elsewhere), &elsewhere, false);
  EXPECT_TRUE(outcome.dismissed);
  EXPECT_TRUE(outcome.swallow);
  EXPECT_EQ(menu, nullptr);
  EXPECT_TRUE(ran.empty());
}

TEST_F(ActionMenuTest, ClosesWhenItsTriggerGoes) {
  auto doomed = std::make_unique<KitButton>("Temporary");
  content.addAndMakeVisible(*doomed);
  doomed->setBounds(10, 10, 80, 32);
  juce::Component::SafePointer<ActionMenu> menu = ActionMenu::show(*doomed, actions(), registry);
  // Destroying the trigger closes the menu and removes its registry entry at once.
  doomed.reset();
  EXPECT_EQ(menu, nullptr);
  EXPECT_EQ(registry.entryCount(), 0u);
}

// The selector's title is the selected item, and the open menu marks that item with a check icon.
// A press on the selector counts as inside the menu's entry, so the selector itself toggles the
// menu. Choosing row 2 updates the shown text and calls onChange once with 2.
TEST_F(ActionMenuTest, ADropDownSelectorOpensAMenuOfItsItemsAndReportsTheChoice) {
  DropDownSelector selector(registry);
  content.addAndMakeVisible(selector);
  selector.setBounds(500, 100, 120, 32);
  selector.setItems({"Triad", "Seventh", "Ninth"});
  selector.setSelectedIndex(0);
  EXPECT_EQ(selector.getTitle(), "Triad");
  std::vector<int> changes;
  selector.onChange = [&](int index) { changes.push_back(index); };

  selector.mouseDown(mouseEventAt(selector, {5, 5}));
  ASSERT_TRUE(selector.isMenuOpen());
  EXPECT_EQ(selector.menu()->itemCount(), 3);
  EXPECT_EQ(selector.menu()->item(0).icon, LineIcon::Check);
  // A press on the selector is inside the menu's entry: it closes through the selector.
  EXPECT_FALSE(
      registry.examinePress(selector.localPointToGlobal(juce::Point<int>(5, 5)), &selector, false)
          .dismissed);
  selector.menu()->choose(2);
  EXPECT_FALSE(selector.isMenuOpen());
  EXPECT_EQ(selector.selectedIndex(), 2);
  EXPECT_EQ(selector.shownText(), "Ninth");
  EXPECT_EQ(changes, std::vector<int>{2});

  selector.mouseDown(mouseEventAt(selector, {5, 5}));
  // The first press opens the menu and the second closes it, leaving no registry entry behind.
  selector.mouseDown(mouseEventAt(selector, {5, 5}));
  EXPECT_FALSE(selector.isMenuOpen());
  EXPECT_EQ(registry.entryCount(), 0u);
}

}  // namespace
}  // namespace zandiro
