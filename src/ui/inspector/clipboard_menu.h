#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string_view>
#include <vector>

#include "state/commands.h"
#include "state/store.h"
#include "ui/kit/action_menu.h"
#include "ui/kit/kit_button.h"

namespace zandiro {

// The header row's clipboard button: a clipboard icon and a small chevron,
// bare like the pencil beside it.
class ClipboardButton : public KitButton {
 public:
  static constexpr float kIconSize = 14;
  static constexpr float kChevronSize = 8;
  static constexpr int kWidth = 40;

  ClipboardButton();

 protected:
  void paintContent(juce::Graphics& g, juce::Rectangle<float> box,
                    const ButtonColours& colours) override;
};

// The five clipboard actions for the selection: Cut, Copy Name(s), Copy
// Roman(s), Paste and Paste Splice. The copies also go to the system clipboard.
std::vector<MenuAction> clipboardMenuActions(Store& store, Commands& commands);

// A key combination as the menus show it: "Mod+X" reads "Ctrl+X" here.
juce::String shortcutBadgeText(std::string_view combination);

}  // namespace zandiro
