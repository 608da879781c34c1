#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <string_view>

namespace zandiro {

inline constexpr std::string_view kCopyRomansMenuItem = "Copy Romans";
inline constexpr std::string_view kHelpMenuItem = "Zandiro Help";

// What the menu's items do; the window fills these in.
struct MenuActions {
  std::function<void()> about;
  std::function<void()> quit;
  std::function<void()> minimise;
  std::function<void()> maximise;
  // Undo, Redo, Cut, Copy, Paste and Select All act as their keys do on the
  // focused control.
  std::function<void(const juce::KeyPress& key)> editKey;
  // "menu:help" and "menu:copy-romans", for the interface.
  std::function<void(std::string_view event)> sendEvent;
};

// The application menu: "Zandiro", "Edit", "Window" and "Help".
class ApplicationMenu : public juce::MenuBarModel {
 public:
  enum ItemId {
    About = 1,
    Quit,
    Undo,
    Redo,
    Cut,
    Copy,
    Paste,
    SelectAll,
    CopyRomans,
    Minimise,
    Maximise,
    Help,
  };

  explicit ApplicationMenu(MenuActions actions);

  // Mod+Alt+Shift+C, the shortcut of "Copy Romans".
  static juce::KeyPress copyRomansKey();
  static bool isCopyRomansKey(const juce::KeyPress& key);

  juce::StringArray getMenuBarNames() override;
  juce::PopupMenu getMenuForIndex(int menuIndex, const juce::String& menuName) override;
  void menuItemSelected(int itemId, int topLevelMenuIndex) override;
  // The items' actions, by id, as a choice in the menu runs them.
  void perform(int itemId);

 private:
  MenuActions actions;
};

}  // namespace zandiro
