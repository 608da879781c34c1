#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/kit/dismissal_registry.h"
#include "ui/kit/line_icons.h"

namespace zandiro {

struct MenuAction {
  std::string key{};
  juce::String label{};
  std::optional<LineIcon> icon{};
  juce::String shortcut{};  // shown as a badge at the right when set
  bool disabled = false;
  bool danger = false;
  std::function<void()> run{};
};

struct ActionMenuOptions {
  std::string entryId = "action-menu";
  int priority = 1;
  bool swallowClick = false;
  std::vector<juce::Component::SafePointer<juce::Component>> safeAreas{};
  std::function<bool(juce::Component*)> isSafeTarget{};
  std::function<void()> onClose{};
  // Labels are upper-case unless they are names whose case matters (note
  // names like "Bb", device names).
  bool keepCase = false;
};

// A floating list of actions hanging from its trigger in the menu layer.
// Choosing an action closes the menu and runs it; a press outside or Escape
// closes it through the dismissal registry. The menu owns itself: it is gone
// once closed.
class ActionMenu : public juce::Component {
 public:
  juce::String shownLabel(const MenuAction& action) const {
    return settings.keepCase ? action.label : action.label.toUpperCase();
  }
  static constexpr int kMinWidth = 150;
  static constexpr int kPadding = 4;
  static constexpr int kRowHeight = 28;
  static constexpr int kRowSidePadding = 8;
  static constexpr float kIconSize = 14;
  static constexpr int kIconGap = 8;
  static constexpr float kLabelSize = 10;
  static constexpr float kShortcutSize = 8;
  static constexpr float kDisabledOpacity = 0.3f;
  static constexpr float kShadowAlpha = 0.18f;
  static constexpr int kShadowOffsetY = 4;
  static constexpr int kShadowBlur = 12;

  static ActionMenu* show(juce::Component& trigger, std::vector<MenuAction> actions,
                          DismissalRegistry& registry, ActionMenuOptions options = {});
  ~ActionMenu() override;

  void close();

  int itemCount() const { return static_cast<int>(items.size()); }
  const MenuAction& item(int index) const { return items.at(static_cast<size_t>(index)); }
  // Runs the action and closes the menu, unless it is disabled.
  void choose(int index);
  // The row under a point in the menu's own coordinates; -1 for none.
  int itemAt(juce::Point<int> position) const;
  juce::Rectangle<int> itemBounds(int index) const;
  int hoveredItem() const { return hovered; }

  // The size the menu needs for its actions.
  juce::Point<int> measuredSize() const;
  // Re-places the menu from its trigger and the window.
  void reposition();

  void paint(juce::Graphics& g) override;
  void mouseMove(const juce::MouseEvent& event) override;
  void mouseExit(const juce::MouseEvent& event) override;
  void mouseUp(const juce::MouseEvent& event) override;
  bool keyPressed(const juce::KeyPress& key) override;
  void lookAndFeelChanged() override { repaint(); }

 private:
  ActionMenu(juce::Component& trigger, std::vector<MenuAction> actions, DismissalRegistry& registry,
             ActionMenuOptions options);

  // Follows the trigger or anything above it moving (scrolling included), and
  // the window resizing.
  class PlacementWatcher : public juce::ComponentMovementWatcher {
   public:
    PlacementWatcher(ActionMenu& menu, juce::Component& trigger);
    ~PlacementWatcher() override;
    void componentMovedOrResized(bool moved, bool resized) override;
    void componentPeerChanged() override {}
    void componentVisibilityChanged() override;
    using juce::ComponentMovementWatcher::componentMovedOrResized;
    using juce::ComponentMovementWatcher::componentVisibilityChanged;
    void componentMovedOrResized(juce::Component& component, bool moved, bool resized) override;
    void componentBeingDeleted(juce::Component& component) override;

   private:
    ActionMenu& menu;
  };

  DismissalRegistry& dismissals;
  juce::Component::SafePointer<juce::Component> triggerComponent;
  juce::Component::SafePointer<juce::Component> layerHost;
  std::vector<MenuAction> items;
  ActionMenuOptions settings;
  Registration registration;
  class Shadow;
  std::unique_ptr<Shadow> shadow;
  std::unique_ptr<PlacementWatcher> watcher;
  int hovered = -1;
  bool closed = false;
};

}  // namespace zandiro
