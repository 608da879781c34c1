#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

#include "ui/kit/action_menu.h"
#include "ui/kit/dismissal_registry.h"

namespace zandiro {

// 32 px high, fill `bg-2`, border `ink`, an 11 px bold label and a small
// down-chevron at the right. A click opens an action menu of its items.
class DropDownSelector : public juce::Component, public juce::SettableTooltipClient {
 public:
  static constexpr float kLabelSize = 11;
  static constexpr int kSidePadding = 10;
  static constexpr float kChevronSize = 10;

  explicit DropDownSelector(DismissalRegistry& registry);
  ~DropDownSelector() override;

  // Items marked false in `choosable` show in the menu but cannot be chosen
  // (a heading such as "Mixed / Many", a separator); all can when it is empty.
  void setItems(std::vector<juce::String> items, std::vector<bool> choosable = {});
  const std::vector<juce::String>& items() const { return itemTexts; }
  void setSelectedIndex(int index);
  int selectedIndex() const { return selected; }
  std::function<void(int)> onChange;

  // The shown text; when unset, the chosen item.
  void setLabel(juce::String label);
  juce::String shownText() const;
  // Upper-case like every control label, unless the items are names whose
  // case matters (note names like "Bb", device names).
  void setKeepsCase(bool keep) {
    keepsCase = keep;
    repaint();
  }

  // A name for assistive technology that stays whatever is chosen; without
  // one the name is the shown text.
  void setAccessibleName(juce::String name);

  void openMenu();
  void closeMenu();
  bool isMenuOpen() const { return openMenu_ != nullptr; }
  ActionMenu* menu() const { return openMenu_.getComponent(); }

  void paint(juce::Graphics& g) override;
  void mouseDown(const juce::MouseEvent& event) override;
  void lookAndFeelChanged() override { repaint(); }
  std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

 private:
  void refreshTitle();

  DismissalRegistry& registry;
  std::vector<juce::String> itemTexts;
  std::vector<bool> itemChoosable;
  int selected = -1;
  juce::String labelOverride;
  bool keepsCase = false;
  juce::String fixedTitle;
  juce::Component::SafePointer<ActionMenu> openMenu_;
};

}  // namespace zandiro
