/*
 * Implements a floating action menu that owns itself. show allocates it with new, and the
 * constructor sizes and places it from the trigger, adds it and its shadow to the menu layer,
 * registers it for dismissal and starts a watcher. Rows all share one height. Pointer moves set
 * the hovered row, a mouse up chooses the row beneath it, and Escape goes through the registry.
 * close deletes the menu and only then runs onClose, so nothing of the menu may be used after
 * close or choose.
 */
#include "ui/kit/action_menu.h"

#include <cmath>

#include "ui/kit/floating_layers.h"
#include "ui/kit/kit_button.h"
#include "ui/kit/popover_placement.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

namespace {

constexpr int kShortcutGap = 12;
constexpr int kChipPadding = 4;
constexpr int kChipHeight = 14;

juce::Font labelFont() { return wideLabelFont(ActionMenu::kLabelSize, FontWeight::Bold); }
juce::Font shortcutFont() { return monoFont(ActionMenu::kShortcutSize, FontWeight::Medium); }

// The text width rounded up plus 4 px each side. For example, a shortcut 17.2 px wide gives 18 + 8
// = 26 px.
int chipWidth(const juce::String& shortcut) {
  return 2 * kChipPadding +
         static_cast<int>(std::ceil(shortcutFont().getStringWidthFloat(shortcut)));
}

}  // namespace

// The menu's shadow, just beneath it in the menu layer; never hit by the pointer.
class ActionMenu::Shadow : public juce::Component {
 public:
  // 12 + 4 = 16 px on each side, so the blur and offset fit inside its bounds.
  static constexpr int kMargin = kShadowBlur + kShadowOffsetY;

  Shadow() {
    setInterceptsMouseClicks(false, false);
    setAccessible(false);
  }
  void follow(juce::Rectangle<int> menuBounds) { setBounds(menuBounds.expanded(kMargin)); }
  void paint(juce::Graphics& g) override {
    juce::Path card;
    // Shrinking by the margin recovers the menu's bounds that follow expanded.
    card.addRoundedRectangle(getLocalBounds().reduced(kMargin).toFloat(), kPanelRadius);
    juce::DropShadow(juce::Colours::black.withAlpha(kShadowAlpha), kShadowBlur, {0, kShadowOffsetY})
        .drawForPath(g, card);
  }
};

ActionMenu::PlacementWatcher::PlacementWatcher(ActionMenu& owner, juce::Component& trigger)
    : juce::ComponentMovementWatcher(&trigger), menu(owner) {}

ActionMenu::PlacementWatcher::~PlacementWatcher() = default;

// The trigger or one of its ancestors moved or resized, which changes where the menu hangs.
void ActionMenu::PlacementWatcher::componentMovedOrResized(bool, bool) { menu.reposition(); }

void ActionMenu::PlacementWatcher::componentMovedOrResized(juce::Component& component, bool moved,
                                                           bool resized) {
  juce::ComponentMovementWatcher::componentMovedOrResized(component, moved, resized);
  // The window resizing moves the limits even when the trigger stays put.
  if (resized && component.getParentComponent() == nullptr) menu.reposition();
}

void ActionMenu::PlacementWatcher::componentVisibilityChanged() {
  // A trigger that is hidden closes the menu.
  if (auto* trigger = getComponent(); trigger != nullptr && !trigger->isVisible()) menu.close();
}

void ActionMenu::PlacementWatcher::componentBeingDeleted(juce::Component& component) {
  // Decided before the base handler runs, since that handler deals with the deletion itself.
  const bool triggerGone = &component == getComponent();
  juce::ComponentMovementWatcher::componentBeingDeleted(component);
  if (triggerGone) menu.close();  // deletes this watcher: nothing may follow
}

ActionMenu* ActionMenu::show(juce::Component& trigger, std::vector<MenuAction> actions,
                             DismissalRegistry& registry, ActionMenuOptions options) {
  // The caller gets a raw pointer it must not delete. The pointer dangles once the menu closes.
  return new ActionMenu(trigger, std::move(actions), registry, std::move(options));
}

ActionMenu::ActionMenu(juce::Component& trigger, std::vector<MenuAction> actions,
                       DismissalRegistry& registry, ActionMenuOptions options)
    : dismissals(registry),
      triggerComponent(&trigger),
      layerHost(trigger.getTopLevelComponent()),
      items(std::move(actions)),
      settings(std::move(options)),
      shadow(std::make_unique<Shadow>()) {
  setWantsKeyboardFocus(true);
  setTitle("Menu");
  // Placed before it is shown: it never appears anywhere else first.
  reposition();
  addToFloatingLayer(trigger, *shadow, FloatingLayer::Menus);
  addToFloatingLayer(trigger, *this, FloatingLayer::Menus);

  DismissalEntry entry;
  entry.id = settings.entryId;
  entry.guarded = this;
  // Inactive once closed, so the registry skips it.
  entry.isActive = [this] { return !closed; };
  entry.onDismiss = [this](DismissReason) { close(); };
  // Safe areas come only from the options; the trigger is not added on its own.
  entry.safeAreas = settings.safeAreas;
  entry.isSafeTarget = settings.isSafeTarget;
  entry.priority = settings.priority;
  entry.swallowClick = settings.swallowClick;
  registration = registry.add(std::move(entry));

  watcher = std::make_unique<PlacementWatcher>(*this, trigger);
  // Focus is grabbed only when the menu is on screen, so Escape reaches keyPressed.
  if (isShowing()) grabKeyboardFocus();
}

ActionMenu::~ActionMenu() {
  // Unregistering before the watcher goes keeps the registry from calling into a dying menu.
  registration.reset();
  watcher.reset();
}

void ActionMenu::close() {
  if (closed) return;
  // Set first, so a close that arrives while unregistering returns at once.
  closed = true;
  registration.reset();
  // Moved out because settings dies with the menu. It runs after the deletion, so it must not
  // reach this menu.
  auto onClose = std::move(settings.onClose);
  // The menu owns itself; JUCE tolerates a component deleted from its own
  // mouse and key callbacks.
  delete this;
  if (onClose) onClose();
}

void ActionMenu::choose(int index) {
  if (closed || index < 0 || index >= itemCount()) return;
  const auto& action = items[static_cast<size_t>(index)];
  // A disabled row ignores choose and leaves the menu open.
  if (action.disabled) return;
  // Copied because close deletes items.
  auto run = action.run;
  close();
  if (run) run();
}

juce::Point<int> ActionMenu::measuredSize() const {
  int widest = 0;
  for (const auto& action : items) {
    // For each row: side padding, icon, gap, the shown label rounded up, and side padding. A 60.3
    // px label gives 8 + 14 + 8 + 61 + 8 = 99, and a 26 px chip adds 12 + 26 to reach 137.
    int width = kRowSidePadding + static_cast<int>(kIconSize) + kIconGap +
                static_cast<int>(std::ceil(labelFont().getStringWidthFloat(shownLabel(action)))) +
                kRowSidePadding;
    if (action.shortcut.isNotEmpty()) width += kShortcutGap + chipWidth(action.shortcut);
    widest = std::max(widest, width);
  }
  // That 137 plus 8 px of padding is 145, which is raised to the 150 px minimum. There is no
  // maximum.
  const int width = std::max(kMinWidth, widest + 2 * kPadding);
  // For example, three rows give 8 + 3*28 = 92 px.
  return {width, 2 * kPadding + itemCount() * kRowHeight};
}

void ActionMenu::reposition() {
  auto* trigger = triggerComponent.getComponent();
  auto* host = layerHost.getComponent();
  // With the trigger or host gone, the menu stays where it was.
  if (trigger == nullptr || host == nullptr) return;
  const auto triggerArea = host->getLocalArea(trigger, trigger->getLocalBounds());
  const auto size = measuredSize();
  const auto place = placePopover(triggerArea, size, host->getLocalBounds());
  setBounds(place.x, place.y, size.x, size.y);
  shadow->follow(getBounds());
}

juce::Rectangle<int> ActionMenu::itemBounds(int index) const {
  // Plain arithmetic with no range check. itemAt and paint only pass valid indexes.
  return {kPadding, kPadding + index * kRowHeight, getWidth() - 2 * kPadding, kRowHeight};
}

int ActionMenu::itemAt(juce::Point<int> position) const {
  // The padding around the rows answers -1.
  for (int i = 0; i < itemCount(); ++i)
    if (itemBounds(i).contains(position)) return i;
  return -1;
}

void ActionMenu::mouseMove(const juce::MouseEvent& event) {
  const int over = itemAt(event.getPosition());
  if (over != hovered) {
    hovered = over;
    repaint();
  }
}

void ActionMenu::mouseExit(const juce::MouseEvent&) {
  hovered = -1;
  repaint();
}

// choose ignores the -1 from a release over padding.
void ActionMenu::mouseUp(const juce::MouseEvent& event) { choose(itemAt(event.getPosition())); }

bool ActionMenu::keyPressed(const juce::KeyPress& key) {
  if (key != juce::KeyPress::escapeKey) return false;
  // Escape closes every entry of the top priority, which may be more than
  // this menu, or something above it instead.
  if (!dismissals.escape()) close();
  return true;
}

void ActionMenu::paint(juce::Graphics& g) {
  const auto& palette = paletteOf(*this);
  // Inset by half the stroke, so the border stays inside the bounds.
  const auto card = getLocalBounds().toFloat().reduced(kBorderWidth / 2);
  g.setColour(palette.card);
  g.fillRoundedRectangle(card, kPanelRadius);
  g.setColour(palette.ink);
  g.drawRoundedRectangle(card, kPanelRadius, kBorderWidth);

  for (int i = 0; i < itemCount(); ++i) {
    const auto& action = items[static_cast<size_t>(i)];
    // Disabled rows draw at 30% opacity and never take the hover fill.
    const float opacity = action.disabled ? kDisabledOpacity : 1.0f;
    const bool hot = i == hovered && !action.disabled;
    auto row = itemBounds(i);
    juce::Colour text = palette.fg;
    if (hot) {
      g.setColour(action.danger ? palette.dangerHover.colour() : palette.hover.colour());
      g.fillRoundedRectangle(row.toFloat(), kControlRadius);
      if (action.danger) text = juce::Colours::white;
    }
    // The opacity is applied after the hover colour is chosen, so disabled rows stay faded.
    text = text.withMultipliedAlpha(opacity);

    row.removeFromLeft(kRowSidePadding);
    const auto iconSlot = row.removeFromLeft(static_cast<int>(kIconSize));
    if (action.icon) drawLineIcon(g, *action.icon, iconSlot.toFloat(), kIconSize, text);
    row.removeFromLeft(kIconGap);
    // The right padding goes before the chip is cut, so the chip keeps that padding from the edge.
    row.removeFromRight(kRowSidePadding);

    if (action.shortcut.isNotEmpty()) {
      const int chip = chipWidth(action.shortcut);
      // The chip is 14 px high, centred vertically in the 28 px row.
      const auto chipBox = row.removeFromRight(chip).withSizeKeepingCentre(chip, kChipHeight);
      const juce::Colour chipInk =
          hot && action.danger ? juce::Colours::white : palette.fgSoft.colour();
      // On a hovered danger row the chip's outline and text turn white; otherwise the outline
      // takes the line colour.
      g.setColour((hot && action.danger ? juce::Colours::white : palette.line.colour())
                      .withMultipliedAlpha(opacity));
      g.drawRoundedRectangle(chipBox.toFloat().reduced(0.5f), kControlRadius, kBorderWidth);
      g.setColour(chipInk.withMultipliedAlpha(opacity));
      g.setFont(shortcutFont());
      g.drawText(action.shortcut, chipBox, juce::Justification::centred, false);
      // The gap keeps the label off the chip. The label gets the rest of the row and is cut with
      // an ellipsis when too long.
      row.removeFromRight(kShortcutGap);
    }
    g.setColour(text);
    g.setFont(labelFont());
    g.drawText(shownLabel(action), row, juce::Justification::centredLeft, true);
  }
}

}  // namespace zandiro
