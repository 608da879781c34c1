/*
 * Builds the four top-level menus of a JUCE menu bar and routes a chosen item id to the window's
 * actions. getMenuForIndex adds items by ItemId and shows the shortcut text each one carries.
 * menuItemSelected hands the id to perform. perform runs the matching MenuActions callback, sends
 * an event string for Copy Romans and Help, or replays an edit item's key through editKey. An
 * unset callback is skipped, so its item does nothing.
 */
#include "host/application_menu.h"

#include "ui/frame/frame.h"

namespace zandiro {

namespace {

constexpr int kMod = juce::ModifierKeys::commandModifier;
constexpr int kShift = juce::ModifierKeys::shiftModifier;
constexpr int kAlt = juce::ModifierKeys::altModifier;

// Both menu building and perform use this. Ids without an edit key get an invalid KeyPress, which
// each side takes as "not an edit item".
juce::KeyPress editKeyFor(int itemId) {
  switch (itemId) {
    case ApplicationMenu::Undo:
      return {'Z', kMod, 0};
    case ApplicationMenu::Redo:
      return {'Z', kMod | kShift, 0};
    case ApplicationMenu::Cut:
      return {'X', kMod, 0};
    case ApplicationMenu::Copy:
      return {'C', kMod, 0};
    case ApplicationMenu::Paste:
      return {'V', kMod, 0};
    case ApplicationMenu::SelectAll:
      return {'A', kMod, 0};
    default:
      return {};
  }
}

// Only the shortcut's description text is set, and only for a valid key; the item carries no key
// binding of its own.
juce::PopupMenu::Item item(int id, const juce::String& text, const juce::KeyPress& key = {}) {
  juce::PopupMenu::Item entry(text);
  entry.itemID = id;
  if (key.isValid()) entry.shortcutKeyDescription = key.getTextDescriptionWithIcons();
  return entry;
}

}  // namespace

ApplicationMenu::ApplicationMenu(MenuActions actions) : actions(std::move(actions)) {}

juce::KeyPress ApplicationMenu::copyRomansKey() { return {'C', kMod | kAlt | kShift, 0}; }

// Accepts Control or Command and either letter case. It checks only that Alt and Shift are also
// held, so other modifiers held as well are not rejected.
bool ApplicationMenu::isCopyRomansKey(const juce::KeyPress& key) {
  const auto mods = key.getModifiers();
  return juce::CharacterFunctions::toUpperCase(static_cast<juce::juce_wchar>(key.getKeyCode())) ==
             'C' &&
         (mods.isCtrlDown() || mods.isCommandDown()) && mods.isAltDown() && mods.isShiftDown();
}

juce::StringArray ApplicationMenu::getMenuBarNames() {
  return {"Zandiro", "Edit", "Window", "Help"};
}

juce::PopupMenu ApplicationMenu::getMenuForIndex(int menuIndex, const juce::String&) {
  juce::PopupMenu menu;
  switch (menuIndex) {
    // Indices follow the order of getMenuBarNames; any other index gives an empty menu.
    case 0:
      menu.addItem(item(About, "About Zandiro"));
      menu.addSeparator();
      menu.addItem(item(Quit, "Quit", juce::KeyPress('Q', kMod, 0)));
      break;
    case 1:
      menu.addItem(item(Undo, "Undo", editKeyFor(Undo)));
      menu.addItem(item(Redo, "Redo", editKeyFor(Redo)));
      menu.addSeparator();
      menu.addItem(item(Cut, "Cut", editKeyFor(Cut)));
      menu.addItem(item(Copy, "Copy", editKeyFor(Copy)));
      menu.addItem(item(Paste, "Paste", editKeyFor(Paste)));
      menu.addItem(item(SelectAll, "Select All", editKeyFor(SelectAll)));
      menu.addSeparator();
      menu.addItem(item(CopyRomans, juce::String(kCopyRomansMenuItem.data()), copyRomansKey()));
      break;
    case 2:
      menu.addItem(item(Minimise, "Minimize"));
      menu.addItem(item(Maximise, "Maximize"));
      break;
    case 3:
      menu.addItem(item(Help, juce::String(kHelpMenuItem.data())));
      break;
    default:
      break;
  }
  return menu;
}

void ApplicationMenu::menuItemSelected(int itemId, int) { perform(itemId); }

void ApplicationMenu::perform(int itemId) {
  // An empty std::function is skipped rather than called.
  auto run = [](const std::function<void()>& action) {
    if (action) action();
  };
  switch (itemId) {
    case About:
      run(actions.about);
      break;
    case Quit:
      run(actions.quit);
      break;
    case Minimise:
      run(actions.minimise);
      break;
    case Maximise:
      run(actions.maximise);
      break;
    case CopyRomans:
      if (actions.sendEvent) actions.sendEvent(kMenuCopyRomansEvent);
      break;
    case Help:
      if (actions.sendEvent) actions.sendEvent(kMenuHelpEvent);
      break;
    default:
      // Undo through Select All land here, and editKeyFor gives their key (Copy gives Mod+C) for
      // editKey to replay. Any other unknown id yields an invalid key and is dropped.
      if (const auto key = editKeyFor(itemId); key.isValid() && actions.editKey)
        actions.editKey(key);
      break;
  }
}

}  // namespace zandiro
