/*
 * Builds the Performance Voicing menu's items from the workbench state and shows them as a
 * floating, scrollable list hanging from a trigger. voicingMenuItems decides which rows exist.
 * VoicingMenu keeps them, sizes itself from the labels and the window height, places itself with
 * placePopover, and routes pointer input from its List through itemAt and choose. A Watcher
 * re-places the menu as the trigger or window moves, and a dismissal registration closes it on
 * Escape or a press outside. Closing calls onClose, after which the owner deletes the menu.
 */
#include "ui/keyboard/voicing_menu.h"

#include <algorithm>
#include <cmath>

#include "engine/voicing.h"
#include "ui/header/ui_string.h"
#include "ui/keyboard/keyboard_texts.h"
#include "ui/kit/floating_layers.h"
#include "ui/kit/popover_placement.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

namespace {

constexpr float kShadowAlpha = 0.18f;
constexpr int kShadowOffsetY = 4;
constexpr int kShadowBlur = 12;
// Entries with this key are separators, as isSeparator tests. They have no label, icon or action.
constexpr const char* kSeparatorKey = "separator";

juce::Font labelFont() { return monoFont(VoicingMenu::kLabelSize, FontWeight::Bold); }

VoicingMenuItem separator() { return {kSeparatorKey, {}, {}, false, false, nullptr}; }

}  // namespace

std::vector<VoicingMenuItem> voicingMenuItems(const WorkbenchState& state,
                                              const VoicingMenuActions& actions) {
  // Whether any user preset exists decides the Export and Delete all rows and the second separator
  // group.
  const bool presets = !state.userVoicings.empty();
  std::vector<VoicingMenuItem> items;
  items.push_back({"import", uiString(kImportPresetLabel), ExtraIcon::File, false, false,
                   actions.importPreset});
  if (presets)
    items.push_back({"export", uiString(kExportPresetLabel), ExtraIcon::Download, false, false,
                     actions.exportPreset});
  // Delete active appears only while the global voicing names a user preset, never a built-in
  // style.
  if (state.userVoicings.contains(state.voicing))
    items.push_back({"delete-active", uiString(kDeleteActivePresetLabel), LineIcon::Trash, false,
                     true, actions.armDeleteActive});
  if (presets)
    items.push_back({"delete-all", uiString(kDeleteAllPresetsLabel), LineIcon::Trash, false, true,
                     actions.armDeleteAll});
  // Each row captures its own copies of choose and the name, so it does not depend on actions or
  // state after building. A row is checked when its name equals the global voicing.
  auto voicingItem = [&](const std::string& name) {
    auto choose = actions.choose;
    return VoicingMenuItem{name, uiString(name), {}, name == state.voicing, false, [choose, name] {
                             if (choose) choose(name);
                           }};
  };
  items.push_back(separator());
  // The built-in styles are always listed, whatever the state.
  for (std::string_view style : kVoicingStyles) items.push_back(voicingItem(std::string(style)));
  if (presets) {
    items.push_back(separator());
    for (const std::string& name : state.userVoicings.names()) items.push_back(voicingItem(name));
  }
  return items;
}

// The rows, inside the menu's viewport.
class VoicingMenu::List : public juce::Component {
 public:
  // The list never takes focus, so Escape keeps reaching the menu's keyPressed.
  explicit List(VoicingMenu& menu) : menu(menu) { setWantsKeyboardFocus(false); }
  void paint(juce::Graphics& g) override { menu.paintItems(g); }
  void mouseMove(const juce::MouseEvent& e) override {
    menu.setHovered(menu.itemAt(e.getPosition()));
  }
  void mouseExit(const juce::MouseEvent&) override { menu.setHovered(-1); }
  void mouseUp(const juce::MouseEvent& e) override {
    // A press that became a drag chooses nothing.
    if (e.mouseWasDraggedSinceMouseDown()) return;
    // itemAt gives -1 over padding or a separator, and choose ignores -1.
    menu.choose(menu.itemAt(e.getPosition()));
  }

 private:
  VoicingMenu& menu;
};

class VoicingMenu::Shadow : public juce::Component {
 public:
  // 12 + 4 = 16 px on every side, so the blur and the downward offset fit inside the shadow's
  // bounds.
  static constexpr int kMargin = kShadowBlur + kShadowOffsetY;
  Shadow() {
    setInterceptsMouseClicks(false, false);
    setAccessible(false);
  }
  void follow(juce::Rectangle<int> menuBounds) { setBounds(menuBounds.expanded(kMargin)); }
  void paint(juce::Graphics& g) override {
    juce::Path card;
    // Shrinking by the margin gives back the menu's own bounds, which follow expanded.
    card.addRoundedRectangle(getLocalBounds().reduced(kMargin).toFloat(), kPanelRadius);
    juce::DropShadow(juce::Colours::black.withAlpha(kShadowAlpha), kShadowBlur, {0, kShadowOffsetY})
        .drawForPath(g, card);
  }
};

// Follows the trigger moving (scrolling included) and the window resizing;
// closes the menu when the trigger goes.
class VoicingMenu::Watcher : public juce::ComponentMovementWatcher {
 public:
  Watcher(VoicingMenu& menu, juce::Component& trigger)
      : juce::ComponentMovementWatcher(&trigger), menu(menu) {}
  void componentMovedOrResized(bool, bool) override { menu.reposition(); }
  // Peer changes need no action, but the base class requires this override.
  void componentPeerChanged() override {}
  void componentVisibilityChanged() override {
    // A hidden trigger closes the menu.
    if (auto* t = getComponent(); t != nullptr && !t->isVisible()) menu.close();
  }
  using juce::ComponentMovementWatcher::componentMovedOrResized;
  using juce::ComponentMovementWatcher::componentVisibilityChanged;
  // This listener overload also hears about the trigger's parents. A resized component with no
  // parent is the top-level window, whose size changes the placement limits and the height cap
  // even when the trigger stays put.
  void componentMovedOrResized(juce::Component& component, bool moved, bool resized) override {
    // The base handler runs first to keep its own tracking of the trigger and its ancestors.
    juce::ComponentMovementWatcher::componentMovedOrResized(component, moved, resized);
    if (resized && component.getParentComponent() == nullptr) menu.reposition();
  }

 private:
  VoicingMenu& menu;
};

VoicingMenu::VoicingMenu(juce::Component& triggerComponent, std::vector<VoicingMenuItem> items,
                         DismissalRegistry& registry, std::function<void()> onClose)
    : dismissals(registry),
      trigger(&triggerComponent),
      entries(std::move(items)),
      closeMenu(std::move(onClose)),
      list(std::make_unique<List>(*this)),
      shadow(std::make_unique<Shadow>()) {
  // Focus is wanted so Escape arrives in keyPressed.
  setWantsKeyboardFocus(true);
  setTitle("Voicing menu");
  // The viewport is not given ownership of the list; the list member owns it.
  viewport.setViewedComponent(list.get(), false);
  // Only a vertical bar is offered; the width is already fitted to the labels.
  viewport.setScrollBarsShown(true, false);
  viewport.setScrollBarThickness(6);
  addAndMakeVisible(viewport);

  // Placed before it joins the layer, so it never appears anywhere else first. The shadow is added
  // before the menu.
  reposition();
  addToFloatingLayer(triggerComponent, *shadow, FloatingLayer::Menus);
  addToFloatingLayer(triggerComponent, *this, FloatingLayer::Menus);

  // The registration stays active until closing. Presses on the trigger count as safe and do not
  // dismiss the menu. Dismissal only calls close.
  registration = registry.add({
      .id = std::string(kVoicingMenuId),
      .guarded = this,
      .isActive = [this] { return !closing; },
      .onDismiss = [this](DismissReason) { close(); },
      .safeAreas = {trigger},
      .priority = 1,
  });
  watcher = std::make_unique<Watcher>(*this, triggerComponent);
  // Focus is grabbed only when the menu is actually on screen.
  if (isShowing()) grabKeyboardFocus();
}

VoicingMenu::~VoicingMenu() {
  // The registration goes first, so the registry cannot reach a menu that is being destroyed.
  registration.reset();
  watcher.reset();
}

int VoicingMenu::indexOf(const std::string& key) const {
  for (int i = 0; i < itemCount(); ++i)
    if (entries[static_cast<size_t>(i)].key == key) return i;
  return -1;
}

void VoicingMenu::close() {
  if (closing) return;
  closing = true;
  // Unregistering first stops further dismissals. closeMenu is copied to a local because running
  // it deletes this menu and its members.
  registration.reset();
  // The owner deletes the menu; nothing of it may be touched afterwards.
  if (auto done = closeMenu) done();
}

void VoicingMenu::choose(int index) {
  if (closing || index < 0 || index >= itemCount()) return;
  const VoicingMenuItem& chosen = entries[static_cast<size_t>(index)];
  if (chosen.isSeparator()) return;
  // run is copied before close, because close leads to the menu and its entries being deleted.
  auto run = chosen.run;
  close();
  if (run) run();
}

int VoicingMenu::contentHeight() const {
  // For example, Import, a separator and nine styles give 2*4 + 9 + 10*26 = 277 px.
  int height = 2 * kPadding;
  for (const auto& entry : entries) height += entry.isSeparator() ? kSeparatorHeight : kRowHeight;
  return height;
}

juce::Rectangle<int> VoicingMenu::itemBounds(int index) const {
  // Walks the same heights as contentHeight, so rows and total agree. An index out of range gives
  // an empty rectangle. The width follows the list, which narrows for a scroll bar.
  int y = kPadding;
  for (int i = 0; i < itemCount(); ++i) {
    const int h = entries[static_cast<size_t>(i)].isSeparator() ? kSeparatorHeight : kRowHeight;
    if (i == index) return {kPadding, y, list->getWidth() - 2 * kPadding, h};
    y += h;
  }
  return {};
}

// A separator under the point answers -1, like empty padding.
int VoicingMenu::itemAt(juce::Point<int> listPosition) const {
  for (int i = 0; i < itemCount(); ++i)
    if (itemBounds(i).contains(listPosition))
      return entries[static_cast<size_t>(i)].isSeparator() ? -1 : i;
  return -1;
}

juce::Point<int> VoicingMenu::measuredSize() const {
  float widest = 0;
  for (const auto& entry : entries)
    widest = std::max(widest, labelFont().getStringWidthFloat(entry.label));
  // Width is the list padding on both sides, the row side padding on both sides, the icon slot,
  // the gap, the widest label rounded up, and 2 px for the one-pixel border the viewport is inset
  // by.
  const int ideal = 2 * kPadding + 2 * kSidePadding + static_cast<int>(kIconSlot) + kIconGap +
                    static_cast<int>(std::ceil(widest)) + 2;
  // The same 2 px of border, top and bottom.
  int height = contentHeight() + 2;
  int scrollBar = 0;
  // Without a trigger or host there is no height cap.
  if (auto* host = trigger.getComponent() ? trigger->getTopLevelComponent() : nullptr) {
    // A 600 px high window caps the menu at 360 px. Taller content then scrolls, and the scroll
    // bar's width is added before clamping.
    const int tallest = static_cast<int>(host->getHeight() * kMaxWindowShare);
    if (height > tallest) {
      height = tallest;
      scrollBar = viewport.getScrollBarThickness();
    }
  }
  // Clamped to 170–220 px. Labels wider than that are cut with an ellipsis when painted.
  return {std::clamp(ideal + scrollBar, kMinWidth, kMaxWidth), height};
}

void VoicingMenu::reposition() {
  auto* triggerComponent = trigger.getComponent();
  if (triggerComponent == nullptr) return;
  auto* host = triggerComponent->getTopLevelComponent();
  // The trigger's area in top-level coordinates. The host's bounds are the limits placePopover
  // must keep the menu inside.
  const auto area = host->getLocalArea(triggerComponent, triggerComponent->getLocalBounds());
  const auto size = measuredSize();
  const auto place = placePopover(area, size, host->getLocalBounds());
  setBounds(place.x, place.y, size.x, size.y);
  shadow->follow(getBounds());
}

void VoicingMenu::resized() {
  // The one-pixel inset keeps the border painted by paint visible around the viewport.
  viewport.setBounds(getLocalBounds().reduced(1));
  // The list narrows by the scroll bar's thickness only when the content overflows, so rows never
  // sit under the bar.
  const bool scrolls = contentHeight() > viewport.getHeight();
  list->setSize(viewport.getWidth() - (scrolls ? viewport.getScrollBarThickness() : 0),
                contentHeight());
}

void VoicingMenu::setHovered(int index) {
  // Repaints only when the hovered row really changes.
  if (index == hovered) return;
  hovered = index;
  list->repaint();
}

bool VoicingMenu::keyPressed(const juce::KeyPress& key) {
  if (key != juce::KeyPress::escapeKey) return false;
  // When the registry's escape reports false, the menu closes itself. The key is consumed either
  // way.
  if (!dismissals.escape()) close();
  return true;
}

void VoicingMenu::paint(juce::Graphics& g) {
  const auto& palette = paletteOf(*this);
  // Inset by half the stroke, so the border lies wholly inside the bounds.
  const auto card = getLocalBounds().toFloat().reduced(kBorderWidth / 2);
  g.setColour(palette.card);
  g.fillRoundedRectangle(card, kPanelRadius);
  g.setColour(palette.ink);
  g.drawRoundedRectangle(card, kPanelRadius, kBorderWidth);
}

void VoicingMenu::paintItems(juce::Graphics& g) {
  const auto& palette = paletteOf(*this);
  for (int i = 0; i < itemCount(); ++i) {
    const auto& entry = entries[static_cast<size_t>(i)];
    auto row = itemBounds(i);
    if (entry.isSeparator()) {
      g.setColour(palette.line);
      // A separator is a one-pixel line across the middle of its 9 px row.
      g.fillRect(row.getX(), row.getCentreY(), row.getWidth(), 1);
      continue;
    }
    juce::Colour text = entry.danger ? palette.danger.colour() : palette.fg.colour();
    if (i == hovered) {
      g.setColour(entry.danger ? palette.dangerHover.colour() : palette.hover.colour());
      g.fillRoundedRectangle(row.toFloat(), kControlRadius);
      // Danger rows turn white text on their hover fill.
      if (entry.danger) text = juce::Colours::white;
    }
    row.removeFromLeft(kSidePadding);
    const auto slot = row.removeFromLeft(static_cast<int>(kIconSlot)).toFloat();
    // A checked row shows a check mark in place of its own icon.
    if (entry.checked)
      drawLineIcon(g, LineIcon::Check, slot, kCheckSize, text);
    else if (const auto* icon = std::get_if<LineIcon>(&entry.icon))
      drawLineIcon(g, *icon, slot, kIconSlot, text);
    else if (const auto* extra = std::get_if<ExtraIcon>(&entry.icon))
      drawExtraIcon(g, *extra, slot, kIconSlot, text);
    row.removeFromLeft(kIconGap);
    g.setColour(text);
    g.setFont(labelFont());
    // The label keeps the side padding at the right and is cut with an ellipsis when too long.
    g.drawText(entry.label, row.withTrimmedRight(kSidePadding), juce::Justification::centredLeft,
               true);
  }
}

}  // namespace zandiro
