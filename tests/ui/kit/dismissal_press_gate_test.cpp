#include "ui/kit/dismissal_press_gate.h"

#include <gtest/gtest.h>

#include "ui/kit/kit_button.h"
#include "ui/ui_test_support.h"

namespace zandiro {
namespace {

// Drives the gate the way JUCE does when a press begins: the button is already
// down in the current modifiers while the component under the pointer is sought.
class DismissalPressGateTest : public ui_test::GuiTest {
 protected:
  DismissalPressGateTest() {
    window.setBounds(0, 0, 400, 300);
    window.setVisible(true);
    window.addAndMakeVisible(control);
    control.setBounds(10, 200, 100, 32);
    window.addAndMakeVisible(menu);
    menu.setBounds(200, 10, 150, 100);
    window.addAndMakeVisible(gate);
  }
  ~DismissalPressGateTest() override { juce::ModifierKeys::currentModifiers = saved; }

  Registration openMenu(bool swallow) {
    DismissalEntry entry;
    entry.id = "menu";
    entry.guarded = &menu;
    entry.swallowClick = swallow;
    entry.onDismiss = [this](DismissReason) { ++dismissed; };
    return registry.add(std::move(entry));
  }

  // The component a press at `position` is delivered to.
  juce::Component* pressAt(juce::Point<int> position, juce::ModifierKeys extra = {}) {
    juce::ModifierKeys::currentModifiers =
        juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier | extra.getRawFlags());
    return window.getComponentAt(position);
  }
  void release() {
    juce::ModifierKeys::currentModifiers = {};
    window.getComponentAt(juce::Point<int>(1, 1));
  }

  juce::ModifierKeys saved = juce::ModifierKeys::currentModifiers;
  DismissalRegistry registry;
  juce::Component window, menu;
  KitButton control{"Play"};
  DismissalPressGate gate{registry};
  int dismissed = 0;
};

TEST_F(DismissalPressGateTest, CoversTheWindowAndLetsPointerMovesThrough) {
  EXPECT_EQ(gate.getBounds(), window.getLocalBounds());
  auto registration = openMenu(true);
  juce::ModifierKeys::currentModifiers = {};
  EXPECT_EQ(window.getComponentAt(control.getBounds().getCentre()), &control);
  EXPECT_EQ(dismissed, 0);
}

TEST_F(DismissalPressGateTest, ASwallowingEntryTakesTheClickAwayFromTheControl) {
  auto registration = openMenu(true);
  EXPECT_EQ(pressAt(control.getBounds().getCentre()), &gate);
  EXPECT_EQ(dismissed, 1);
  // Asked again for the same press, the gate answers the same and examines nothing.
  EXPECT_EQ(pressAt(control.getBounds().getCentre()), &gate);
  EXPECT_EQ(dismissed, 1);
  release();
  EXPECT_EQ(window.getComponentAt(control.getBounds().getCentre()), &control);
}

TEST_F(DismissalPressGateTest, AnOrdinaryEntryIsDismissedAndThePressReachesTheControl) {
  auto registration = openMenu(false);
  EXPECT_EQ(pressAt(control.getBounds().getCentre()), &control);
  EXPECT_EQ(dismissed, 1);
  release();
  // Inside the menu nothing is dismissed, and the menu gets its press.
  EXPECT_EQ(pressAt(menu.getBounds().getCentre()), &menu);
  EXPECT_EQ(dismissed, 1);
}

TEST_F(DismissalPressGateTest, ModifiersReachTheRegistry) {
  DismissalEntry entry;
  entry.priority = -1;
  entry.swallowClick = true;
  entry.onDismiss = [this](DismissReason) { ++dismissed; };
  auto registration = registry.add(std::move(entry));

  EXPECT_EQ(pressAt(control.getBounds().getCentre(), juce::ModifierKeys::shiftModifier), &control);
  EXPECT_EQ(dismissed, 0);
  release();
  EXPECT_EQ(pressAt(control.getBounds().getCentre()), &gate);
  EXPECT_EQ(dismissed, 1);
}

}  // namespace
}  // namespace zandiro
