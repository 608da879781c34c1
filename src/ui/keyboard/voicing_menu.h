#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "state/workbench_state.h"
#include "ui/kit/dismissal_registry.h"
#include "ui/kit/extra_icons.h"
#include "ui/kit/line_icons.h"

namespace zandiro {

struct VoicingMenuItem {
  std::string key;  // "import", "export", "delete-active", "delete-all", "separator" or a voicing
  juce::String label;
  std::variant<std::monostate, LineIcon, ExtraIcon> icon;
  bool checked = false;  // the global voicing
  bool danger = false;
  std::function<void()> run;

  bool isSeparator() const { return key == "separator"; }
};

// What the menu's items do.
struct VoicingMenuActions {
  std::function<void()> importPreset;
  std::function<void()> exportPreset;
  std::function<void()> armDeleteActive;
  std::function<void()> armDeleteAll;
  std::function<void(const std::string& voicing)> choose;
};

// The Performance Voicing menu, in order: Import preset..., Export preset and
// Delete all custom presets when presets exist, Delete active preset while
// the global voicing is one, a separator and the nine built-in styles, then a
// separator and the user presets.
std::vector<VoicingMenuItem> voicingMenuItems(const WorkbenchState& state,
                                              const VoicingMenuActions& actions);

// The floating list of those items, hanging from its trigger in the menu
// layer: 170 to 220 px wide, at most 60% of the window high (scrolling
// beyond). Choosing an item closes the menu (through onClose) and runs it; a
// press outside or Escape closes it through the dismissal registry.
class VoicingMenu : public juce::Component {
 public:
  static constexpr int kMinWidth = 170;
  static constexpr int kMaxWidth = 220;
  static constexpr float kMaxWindowShare = 0.6f;
  static constexpr int kPadding = 4;
  static constexpr int kRowHeight = 26;
  static constexpr int kSeparatorHeight = 9;
  static constexpr int kSidePadding = 8;
  static constexpr float kIconSlot = 13;
  static constexpr float kCheckSize = 11;
  static constexpr int kIconGap = 8;
  static constexpr float kLabelSize = 10;

  VoicingMenu(juce::Component& trigger, std::vector<VoicingMenuItem> items,
              DismissalRegistry& registry, std::function<void()> onClose);
  ~VoicingMenu() override;

  int itemCount() const { return static_cast<int>(entries.size()); }
  const VoicingMenuItem& item(int index) const { return entries.at(static_cast<size_t>(index)); }
  // The index of the item with that key; -1 for none.
  int indexOf(const std::string& key) const;
  // Closes the menu and runs the item. The menu is gone afterwards.
  void choose(int index);
  void close();

  juce::Rectangle<int> itemBounds(int index) const;  // in the list's coordinates
  int itemAt(juce::Point<int> listPosition) const;
  int hoveredItem() const { return hovered; }
  juce::Viewport& scroller() { return viewport; }

  juce::Point<int> measuredSize() const;
  void reposition();

  void paint(juce::Graphics& g) override;
  void resized() override;
  bool keyPressed(const juce::KeyPress& key) override;
  void lookAndFeelChanged() override { repaint(); }

 private:
  class List;
  class Shadow;
  class Watcher;

  int contentHeight() const;
  void setHovered(int index);
  void paintItems(juce::Graphics& g);

  DismissalRegistry& dismissals;
  juce::Component::SafePointer<juce::Component> trigger;
  std::vector<VoicingMenuItem> entries;
  std::function<void()> closeMenu;
  juce::Viewport viewport;
  std::unique_ptr<List> list;
  std::unique_ptr<Shadow> shadow;
  std::unique_ptr<Watcher> watcher;
  Registration registration;
  int hovered = -1;
  bool closing = false;
};

}  // namespace zandiro
