/*
 * Draws a single bordered box that moves the selection earlier or later. There is a chevron button
 * at each end, and the middle is painted by hand with a dot and the position text. show() stores
 * the text and dot colour that paint() and idealWidth() read. resized() places only the two
 * buttons, and paint() works out the same middle strip again. The outer border is drawn after the
 * children so the buttons never cover it.
 */
#include "ui/inspector/move_stepper.h"

#include <cmath>

#include "ui/kit/stepper.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

namespace {

constexpr ButtonLook kStepLook{
    .restText = &Palette::fg, .hoverFill = &Palette::hover, .hoverText = &Palette::fg};
constexpr float kChevronSize = 12;
// The border width truncated to whole pixels, used for insetting integer rectangles.
constexpr int kBorder = static_cast<int>(kBorderWidth);

// The same font is used to measure in idealWidth() and to draw in paint(), so the measured width
// matches the painted text.
juce::Font positionFont() { return monoFont(MoveStepper::kTextSize, FontWeight::Bold); }

}  // namespace

MoveStepper::MoveStepper()
    : left(LineIcon::ChevronLeft, "Move Left"), right(LineIcon::ChevronRight, "Move Right") {
  // Both chevrons get the same flat, square-cornered look and the stepper's disabled opacity.
  for (auto* button : {&left, &right}) {
    button->setLook(kStepLook);
    button->setIcon(button->icon(), kChevronSize);
    button->setCornerRadius(0);
    button->setDisabledOpacity(Stepper::kDisabledButtonOpacity);
    addAndMakeVisible(*button);
  }
  // Clicks are forwarded only when a handler is set, so an unwired stepper does nothing.
  left.onClick = [this] {
    if (onLeft) onLeft();
  };
  right.onClick = [this] {
    if (onRight) onRight();
  };
}

void MoveStepper::show(const juce::String& position, std::optional<juce::Colour> dot) {
  // Calling again with the same text and dot changes nothing, so there is no title update and no
  // repaint.
  if (position == text && dot == dotColour) return;
  text = position;
  dotColour = dot;
  setTitle(position);
  repaint();
}

// Sums both borders, both 24 px buttons, 6 px padding on each side, the 6 px dot, the 5 px gap and
// the text width rounded up. For 30 px of text with border B, that is 2B + 48 + 12 + 6 + 5 + 30 =
// 2B + 101.
int MoveStepper::idealWidth() const {
  return 2 * kBorder + 2 * kButtonWidth + 2 * kTextPadding + kDotSize + kDotGap +
         static_cast<int>(std::ceil(positionFont().getStringWidthFloat(text)));
}

void MoveStepper::resized() {
  // Buttons sit just inside the border at each end, and the strip between them is left for
  // paint().
  auto inner = getLocalBounds().reduced(kBorder);
  left.setBounds(inner.removeFromLeft(kButtonWidth));
  right.setBounds(inner.removeFromRight(kButtonWidth));
}

void MoveStepper::paint(juce::Graphics& g) {
  const auto& palette = paletteOf(*this);
  g.setColour(palette.card);
  g.fillRoundedRectangle(getLocalBounds().toFloat(), kControlRadius);

  // Rebuilds the same middle strip that resized() leaves between the buttons.
  auto middle = getLocalBounds()
                    .reduced(kBorder)
                    .withTrimmedLeft(kButtonWidth)
                    .withTrimmedRight(kButtonWidth);
  middle.removeFromLeft(kTextPadding);
  const auto dot =
      middle.removeFromLeft(kDotSize).withSizeKeepingCentre(kDotSize, kDotSize).toFloat();
  if (dotColour) {
    g.setColour(*dotColour);
    g.fillEllipse(dot);
  } else {
    juce::Path ring;
    // Inset by half a pixel so the 1 px dashed stroke stays inside the 6 px dot.
    ring.addEllipse(dot.reduced(0.5f));
    juce::Path dashed;
    // Dash pattern: 1.5 px drawn, 1.2 px gap.
    const float dashes[] = {1.5f, 1.2f};
    juce::PathStrokeType(1.0f).createDashedStroke(dashed, ring, dashes, 2);
    g.setColour(palette.fgSoft);
    g.fillPath(dashed);
  }
  middle.removeFromLeft(kDotGap);
  g.setColour(palette.fg);
  g.setFont(positionFont());
  // The text starts right after the dot and gap, left-aligned and vertically centred.
  g.drawText(text, middle, juce::Justification::centredLeft, false);
}

void MoveStepper::paintOverChildren(juce::Graphics& g) {
  g.setColour(paletteOf(*this).ink);
  // Inset by half the stroke width so the whole border falls inside the component's bounds.
  g.drawRoundedRectangle(getLocalBounds().toFloat().reduced(kBorderWidth / 2), kControlRadius,
                         kBorderWidth);
}

}  // namespace zandiro
