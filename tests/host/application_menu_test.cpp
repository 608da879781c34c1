/*
 * Tests the menu model that ApplicationMenu builds from a MenuActions bundle. The fixture wires
 * every action to a lambda that records a tag or a key, so each test can check menu names, item
 * texts, shortcut text and which callback a selection or perform() reached. Help and Copy Romans
 * travel through sendEvent as string events, while Undo, Redo and Select All arrive as key presses
 * through editKey.
 */
#include "host/application_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/ui_test_support.h"

namespace zandiro {
namespace {

class ApplicationMenuTest : public ui_test::GuiTest {
 protected:
  // calls and keys are declared before menu, so both vectors exist before ApplicationMenu is given
  // lambdas that append to them.
  ApplicationMenuTest()
      : menu(MenuActions{
            .about = [this] { calls.push_back("about"); },
            .quit = [this] { calls.push_back("quit"); },
            .minimise = [this] { calls.push_back("minimise"); },
            .maximise = [this] { calls.push_back("maximise"); },
            .editKey = [this](const juce::KeyPress& key) { keys.push_back(key); },
            .sendEvent = [this](std::string_view event) { calls.emplace_back(event); },
        }) {}

  // Flattens one top-level menu into its labels, writing "---" for each separator, so a test can
  // compare a whole layout, separators included, as one vector.
  std::vector<juce::String> itemTexts(int menuIndex) {
    std::vector<juce::String> texts;
    const auto popup = menu.getMenuForIndex(menuIndex, {});
    for (juce::PopupMenu::MenuItemIterator it(popup); it.next();)
      texts.push_back(it.getItem().isSeparator ? "---" : it.getItem().text);
    return texts;
  }

  std::vector<std::string> calls;
  std::vector<juce::KeyPress> keys;
  ApplicationMenu menu;
};

TEST_F(ApplicationMenuTest, HasItsFourMenusInOrder) {
  EXPECT_EQ(menu.getMenuBarNames(), juce::StringArray({"Zandiro", "Edit", "Window", "Help"}));
}

// The Zandiro menu is checked only at its ends, so items between About and Quit can change without
// failing this test.
TEST_F(ApplicationMenuTest, EditEndsWithCopyRomansAndHelpHoldsZandiroHelp) {
  EXPECT_EQ(itemTexts(1), (std::vector<juce::String>{"Undo", "Redo", "---", "Cut", "Copy", "Paste",
                                                     "Select All", "---", "Copy Romans"}));
  EXPECT_EQ(itemTexts(2), (std::vector<juce::String>{"Minimize", "Maximize"}));
  EXPECT_EQ(itemTexts(3), (std::vector<juce::String>{"Zandiro Help"}));
  const auto zandiro = itemTexts(0);
  EXPECT_EQ(zandiro.front(), "About Zandiro");
  EXPECT_EQ(zandiro.back(), "Quit");
}

TEST_F(ApplicationMenuTest, CopyRomansShowsItsShortcut) {
  const auto edit = menu.getMenuForIndex(1, {});
  juce::PopupMenu::MenuItemIterator it(edit);
  juce::String shortcut;
  // If no item carries the CopyRomans ID, shortcut stays empty and both later checks fail.
  while (it.next())
    if (it.getItem().itemID == ApplicationMenu::CopyRomans)
      shortcut = it.getItem().shortcutKeyDescription;
  EXPECT_EQ(shortcut, ApplicationMenu::copyRomansKey().getTextDescriptionWithIcons());
  EXPECT_TRUE(shortcut.containsIgnoreCase("shift"));
  // The alt modifier may be spelled out or shown as the ⌥ glyph, so either form passes.
  EXPECT_TRUE(shortcut.containsIgnoreCase("alt") || shortcut.contains(juce::String::fromUTF8("⌥")));
}

TEST_F(ApplicationMenuTest, HelpAndCopyRomansSendTheirEvents) {
  // The second argument is the top-level menu index: 3 is Help and 1 is Edit. Events are recorded
  // in selection order.
  menu.menuItemSelected(ApplicationMenu::Help, 3);
  menu.menuItemSelected(ApplicationMenu::CopyRomans, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"menu:help", "menu:copy-romans"}));
}

TEST_F(ApplicationMenuTest, StandardItemsActAsTheirKeys) {
  // Undo becomes command+Z, Redo command+shift+Z and Select All command+A, each with no typed
  // character.
  menu.perform(ApplicationMenu::Undo);
  menu.perform(ApplicationMenu::Redo);
  menu.perform(ApplicationMenu::SelectAll);
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0], juce::KeyPress('Z', juce::ModifierKeys::commandModifier, 0));
  EXPECT_EQ(keys[1],
            juce::KeyPress(
                'Z', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 0));
  EXPECT_EQ(keys[2], juce::KeyPress('A', juce::ModifierKeys::commandModifier, 0));

  menu.perform(ApplicationMenu::Quit);
  menu.perform(ApplicationMenu::Minimise);
  EXPECT_EQ(calls, (std::vector<std::string>{"quit", "minimise"}));
}

// Ctrl, alt and shift must all be held. Dropping alt or ctrl fails, any other letter fails, and
// the case of the C does not matter.
TEST(CopyRomansKey, IsModAltShiftC) {
  using juce::ModifierKeys;
  const int all =
      ModifierKeys::ctrlModifier | ModifierKeys::altModifier | ModifierKeys::shiftModifier;
  EXPECT_TRUE(ApplicationMenu::isCopyRomansKey(juce::KeyPress('C', all, 0)));
  EXPECT_TRUE(ApplicationMenu::isCopyRomansKey(juce::KeyPress('c', all, 0)));
  EXPECT_TRUE(ApplicationMenu::isCopyRomansKey(ApplicationMenu::copyRomansKey()));
  EXPECT_FALSE(ApplicationMenu::isCopyRomansKey(
      juce::KeyPress('C', ModifierKeys::ctrlModifier | ModifierKeys::shiftModifier, 0)));
  EXPECT_FALSE(ApplicationMenu::isCopyRomansKey(
      juce::KeyPress('C', ModifierKeys::altModifier | ModifierKeys::shiftModifier, 0)));
  EXPECT_FALSE(ApplicationMenu::isCopyRomansKey(juce::KeyPress('V', all, 0)));
}

}  // namespace
}  // namespace zandiro
