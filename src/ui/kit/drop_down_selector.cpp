/*
 * A selector that paints its shown text with a chevron and, when clicked, opens an ActionMenu of
 * its items through the window's dismissal registry. The selection, the label override and the
 * accessible name all feed shownText and refreshTitle, and each setter calls both, so the
 * accessibility title follows what is painted. The open menu is held by a SafePointer, so
 * isMenuOpen turns false once the menu component is deleted, and the destructor closes any menu
 * still open.
 */
#include "ui/kit/drop_down_selector.h"

#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

DropDownSelector::DropDownSelector(DismissalRegistry& dismissals) : registry(dismissals) {
  setWantsKeyboardFocus(false);
  setRepaintsOnMouseActivity(true);
}

DropDownSelector::~DropDownSelector() { closeMenu(); }

void DropDownSelector::setItems(std::vector<juce::String> items, std::vector<bool> choosable) {
  itemTexts = std::move(items);
  itemChoosable = std::move(choosable);
  // A selection past the new end of the list is reset to none; setSelectedIndex does no such
  // check, and shownText tolerates any index.
  if (selected >= static_cast<int>(itemTexts.size())) selected = -1;
  refreshTitle();
  repaint();
}

void DropDownSelector::setSelectedIndex(int index) {
  selected = index;
  refreshTitle();
  repaint();
}

void DropDownSelector::setLabel(juce::String label) {
  labelOverride = std::move(label);
  refreshTitle();
  repaint();
}

juce::String DropDownSelector::shownText() const {
  // The label override wins over the chosen item; with neither, the text is empty.
  if (labelOverride.isNotEmpty()) return labelOverride;
  if (selected >= 0 && selected < static_cast<int>(itemTexts.size()))
    return itemTexts[static_cast<size_t>(selected)];
  return {};
}

void DropDownSelector::openMenu() {
  // Opening while a menu is already open, or with no items, does nothing.
  if (isMenuOpen() || itemTexts.empty()) return;
  std::vector<MenuAction> actions;
  for (size_t i = 0; i < itemTexts.size(); ++i) {
    const int index = static_cast<int>(i);
    MenuAction action;
    // Menu keys are the item indices as text, so item 2 gets the key "2".
    action.key = std::to_string(index);
    action.label = itemTexts[i];
    if (index == selected) action.icon = LineIcon::Check;
    // Items beyond the end of itemChoosable stay choosable.
    action.disabled = i < itemChoosable.size() && !itemChoosable[i];
    // The selection is stored before onChange runs, so the callback already sees selectedIndex()
    // equal to index.
    action.run = [this, index] {
      setSelectedIndex(index);
      if (onChange) onChange(index);
    };
    actions.push_back(std::move(action));
  }
  ActionMenuOptions options;
  options.entryId = "drop-down";
  options.keepCase = keepsCase;
  // A press on the selector itself closes the menu through mouseDown, not the registry.
  options.safeAreas = {this};
  // The SafePointer lets the close callback skip the repaint once the selector has been deleted.
  options.onClose = [safeThis = juce::Component::SafePointer<DropDownSelector>(this)] {
    if (safeThis != nullptr) safeThis->repaint();
  };
  openMenu_ = ActionMenu::show(*this, std::move(actions), registry, std::move(options));
  repaint();
}

void DropDownSelector::closeMenu() {
  if (auto* open = openMenu_.getComponent()) open->close();
}

// Because the selector is a safe area of its own menu, the registry leaves a press here alone, and
// this toggle does the closing.
void DropDownSelector::mouseDown(const juce::MouseEvent&) {
  if (isMenuOpen())
    closeMenu();
  else
    openMenu();
}

void DropDownSelector::paint(juce::Graphics& g) {
  const auto& palette = paletteOf(*this);
  // The box is inset by half the border width so the stroked border stays inside the component.
  const auto box = getLocalBounds().toFloat().reduced(kBorderWidth / 2);
  g.setColour(isMouseOver(true) || isMenuOpen() ? palette.hover : palette.bg2);
  g.fillRoundedRectangle(box, kControlRadius);
  g.setColour(palette.ink);
  g.drawRoundedRectangle(box, kControlRadius, kBorderWidth);

  auto inner = getLocalBounds().reduced(kSidePadding, 0);
  const auto chevron = inner.removeFromRight(static_cast<int>(kChevronSize));
  drawLineIcon(g, LineIcon::ChevronDown, chevron.toFloat(), kChevronSize, palette.fg);
  // This leaves a 6 px gap between the text and the chevron.
  inner.removeFromRight(6);
  g.setColour(palette.fg);
  g.setFont(wideLabelFont(kLabelSize));
  g.drawText(keepsCase ? shownText() : shownText().toUpperCase(), inner,
             juce::Justification::centredLeft, true);
}

void DropDownSelector::setAccessibleName(juce::String name) {
  fixedTitle = std::move(name);
  refreshTitle();
}

void DropDownSelector::refreshTitle() {
  setTitle(fixedTitle.isNotEmpty() ? fixedTitle : shownText());
  // With a fixed name, the shown text moves into the description so assistive technology still
  // reports the current choice.
  setDescription(fixedTitle.isNotEmpty() ? shownText() : juce::String());
}

std::unique_ptr<juce::AccessibilityHandler> DropDownSelector::createAccessibilityHandler() {
  // The press action only opens the menu; choosing an item still goes through the menu.
  return std::make_unique<juce::AccessibilityHandler>(
      *this, juce::AccessibilityRole::comboBox,
      juce::AccessibilityActions().addAction(juce::AccessibilityActionType::press,
                                             [this] { openMenu(); }));
}

}  // namespace zandiro
