/*
 * Draws one line of text in the style's font, palette colour and opacity, with an ellipsis when it
 * does not fit, and reports the ideal width of the shown text.
 */
#include "ui/inspector/inspector_label.h"

#include <cmath>

#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

InspectorLabel::InspectorLabel(Style style) : style(style) {
  setInterceptsMouseClicks(true, false);  // for its tooltip
}

// Upper-casing comes before the comparison, so the stored text and title are always in the style's
// case; unchanged text skips the repaint.
void InspectorLabel::setText(juce::String text) {
  if (style.upperCase) text = text.toUpperCase();
  if (text == shown) return;
  shown = std::move(text);
  setTitle(shown);
  repaint();
}

juce::Font InspectorLabel::font() const {
  return style.wide ? wideLabelFont(style.size, style.weight) : monoFont(style.size, style.weight);
}

// One pixel beyond the rounded-up string width.
int InspectorLabel::idealWidth() const {
  return static_cast<int>(std::ceil(font().getStringWidthFloat(shown))) + 1;
}

void InspectorLabel::paint(juce::Graphics& g) {
  if (shown.isEmpty()) return;
  const auto& palette = paletteOf(*this);
  g.setColour((palette.*style.colour).colour().withMultipliedAlpha(style.opacity));
  g.setFont(font());
  g.drawText(shown, getLocalBounds(), style.justification, true);
}

}  // namespace zandiro
