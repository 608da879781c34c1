/*
 * Shows a name on one bold monospace line, shrinking the text size so that a wide name fits a
 * fixed width. The size is worked out once, when the text is set.
 */
#include "ui/inspector/chord_name_label.h"

#include <algorithm>
#include <cmath>

#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

namespace {

juce::Font nameFont(float size) { return monoFont(size, FontWeight::Bold); }

}  // namespace

float fittedNameSize(float naturalWidth) {
  // Example: a natural width of 275 gives 220 / 275 * 30 = 24 px. A width of 440 would give 15 px,
  // which is raised to 18 px.
  if (naturalWidth <= ChordNameLabel::kWidestName) return ChordNameLabel::kTextSize;
  return std::max(ChordNameLabel::kSmallestTextSize,
                  ChordNameLabel::kWidestName / naturalWidth * ChordNameLabel::kTextSize);
}

// Mouse clicks pass through to the components beneath.
ChordNameLabel::ChordNameLabel() { setInterceptsMouseClicks(false, false); }

void ChordNameLabel::setText(juce::String text) {
  if (text == shown) return;
  shown = std::move(text);
  // Measured again whenever the text changes.
  size = fittedNameSize(nameFont(kTextSize).getStringWidthFloat(shown));
  setTitle(shown);
  repaint();
}

int ChordNameLabel::idealWidth() const {
  // Measured at the fitted size, plus one pixel against rounding.
  return static_cast<int>(std::ceil(nameFont(size).getStringWidthFloat(shown))) + 1;
}

void ChordNameLabel::paint(juce::Graphics& g) {
  g.setColour(paletteOf(*this).fg);
  g.setFont(nameFont(size));
  g.drawText(shown, getLocalBounds(), juce::Justification::centredLeft, false);
}

}  // namespace zandiro
