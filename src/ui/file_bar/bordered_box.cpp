/*
 * Lays out and paints a box that holds an icon cell and a row of text buttons it does not own.
 * addButton records each button with its width and runs resized again, which places the buttons
 * left to right after the icon cell and inside the top and bottom border. boxWidth adds up the
 * same widths, so a parent can size the box to fit. paint draws the fill, then the icon cell, then
 * the divider line and the outer border, so the lines lie over both fills.
 */
#include "ui/file_bar/bordered_box.h"

#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

BorderedBox::BorderedBox(LineIcon icon) : icon(icon) {
  // Only the buttons catch the pointer; the icon cell is drawing.
  setInterceptsMouseClicks(false, true);
}

void BorderedBox::addButton(KitButton& button, int width) {
  button.setLook(textButtonLook());
  button.setCornerRadius(0);
  // The raw pointer kept here must stay valid for as long as the box lays the button out.
  slots.push_back({&button, width});
  addAndMakeVisible(button);
  // Called directly so that a button added to a box that already has bounds is placed at once.
  resized();
}

int BorderedBox::boxWidth() const {
  // Only one border width is counted, for the divider line. The outer left border falls inside the
  // icon cell, and the right border comes out of the last button's lane. Example: two 48 px
  // buttons give 32 + border + 96.
  int width = kIconCellWidth + static_cast<int>(kBorderWidth);
  for (const Slot& slot : slots) width += slot.width;
  return width;
}

ButtonLook BorderedBox::textButtonLook() {
  return ButtonLook{.restFill = nullptr,
                    .restText = &Palette::fg,
                    .border = nullptr,
                    .hoverFill = &Palette::hover,
                    .hoverText = &Palette::fg};
}

void BorderedBox::resized() {
  const int border = static_cast<int>(kBorderWidth);
  // The buttons stand inside the border, so a hovered one never covers it.
  auto row = getLocalBounds().reduced(0, border);
  row.removeFromLeft(kIconCellWidth + border);
  for (size_t i = 0; i < slots.size(); ++i) {
    const bool last = i + 1 == slots.size();
    auto lane = row.removeFromLeft(slots[i].width);
    // Only the last button gives up the right border's width, which keeps the row's total equal to
    // boxWidth.
    if (last) lane.removeFromRight(border);
    slots[i].button->setBounds(lane);
  }
}

void BorderedBox::paint(juce::Graphics& g) {
  const Palette& palette = paletteOf(*this);
  // Inset by half the stroke, so the border drawn later on this same rectangle stays inside the
  // component.
  const auto box = getLocalBounds().toFloat().reduced(kBorderWidth / 2);
  g.setColour(palette.bg2.colour());
  g.fillRoundedRectangle(box, kCornerRadius);

  // The icon cell, its left corners rounded with the box.
  const auto cell = getLocalBounds().toFloat().removeFromLeft(kIconCellWidth).reduced(0, 0);
  {
    juce::Graphics::ScopedSaveState clip(g);
    // Filling the whole rounded box under a clip to the cell gives the cell the box's rounded left
    // corners and a square right edge.
    g.reduceClipRegion(cell.toNearestInt());
    g.setColour(palette.hover.colour());
    g.fillRoundedRectangle(box, kCornerRadius);
  }
  drawLineIcon(g, icon, cell, kIconSize, palette.fgSoft.colour());

  g.setColour(palette.ink.colour());
  g.fillRect(
      juce::Rectangle<float>(kIconCellWidth, 0, kBorderWidth, static_cast<float>(getHeight())));
  g.drawRoundedRectangle(box, kCornerRadius, kBorderWidth);
}

}  // namespace zandiro
