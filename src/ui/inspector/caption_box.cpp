/*
 * Lays out a rounded box with a caption cell at its left and unowned parts placed after it, each
 * at its own fixed width. The cell has a fixed width or one measured from the upper-cased caption
 * plus padding. The same width feeds idealWidth, resized and paint, so the cell and the parts stay
 * aligned. The border is drawn after the children so that no part covers it.
 */
#include "ui/inspector/caption_box.h"

#include <cmath>

#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

namespace {

// The border width is truncated to whole pixels for integer layout.
constexpr int kBorder = static_cast<int>(kBorderWidth);

juce::Font captionFont() { return wideLabelFont(CaptionBox::kCaptionSize, FontWeight::Bold); }

}  // namespace

CaptionBox::CaptionBox(juce::String caption) { setCaption(std::move(caption)); }

void CaptionBox::setCaption(juce::String caption) {
  if (caption == captionText) return;
  captionText = std::move(caption);
  // A measured caption cell changes width with its text, so the parts are placed again.
  resized();
  repaint();
}

void CaptionBox::setCaptionWidth(int width) {
  fixedCaptionWidth = width;
  resized();
}

void CaptionBox::addPart(juce::Component& part, int width) {
  parts.push_back({&part, width});
  addAndMakeVisible(part);
  resized();
}

int CaptionBox::captionCellWidth() const {
  if (fixedCaptionWidth > 0) return fixedCaptionWidth;
  // Example: a caption that measures 40.3 px gives 2 * 8 + 41 = 57 px.
  return 2 * kCaptionPadding +
         static_cast<int>(std::ceil(captionFont().getStringWidthFloat(captionText.toUpperCase())));
}

int CaptionBox::idealWidth() const {
  int width = 2 * kBorder + captionCellWidth();
  // Parts sit edge to edge with no gaps, so only their widths add up.
  for (const Part& part : parts) width += part.width;
  return width;
}

juce::Rectangle<int> CaptionBox::captionBounds() const {
  return getLocalBounds().reduced(kBorder).withWidth(captionCellWidth());
}

void CaptionBox::resized() {
  auto inner = getLocalBounds().reduced(kBorder);
  inner.removeFromLeft(captionCellWidth());
  // Parts are placed in the order they were added. Once the row runs out of width, removeFromLeft
  // hands each later part only what remains, down to nothing.
  for (const Part& part : parts) part.component->setBounds(inner.removeFromLeft(part.width));
}

void CaptionBox::paint(juce::Graphics& g) {
  const Palette& palette = paletteOf(*this);
  g.setColour(palette.card);
  g.fillRoundedRectangle(getLocalBounds().toFloat(), kControlRadius);
  const auto cell = captionBounds();
  g.setColour(palette.hover);
  g.fillRect(cell);
  g.setColour(palette.fgSoft);
  g.setFont(captionFont());
  g.drawText(captionText.toUpperCase(), cell, juce::Justification::centred, true);
}

void CaptionBox::paintOverChildren(juce::Graphics& g) {
  g.setColour(paletteOf(*this).ink);
  g.drawRoundedRectangle(getLocalBounds().toFloat().reduced(kBorderWidth / 2), kControlRadius,
                         kBorderWidth);
}

}  // namespace zandiro
