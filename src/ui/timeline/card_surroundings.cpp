#include "ui/timeline/card_surroundings.h"

#include <cmath>

#include "ui/kit/theme.h"

namespace zandiro {

namespace {

const juce::Colour kShadowColour =
    juce::Colour::fromFloatRGBA(15 / 255.0f, 23 / 255.0f, 42 / 255.0f, 0.14f);

// The ring's centre line runs 1 px outside the card.
juce::Rectangle<float> ringLine(juce::Rectangle<int> card) {
  return card.toFloat().expanded(kRingWidth / 2);
}

}  // namespace

juce::Rectangle<int> hoverShadowArea(juce::Rectangle<int> card) {
  // A drop shadow blurs `radius` px past the shape, moved by its offset.
  return card.expanded(kHoverShadowRadius).translated(0, kHoverShadowOffsetY);
}

juce::Rectangle<int> selectionRingArea(juce::Rectangle<int> card) {
  return ringLine(card).expanded(kRingWidth / 2).getSmallestIntegerContainer();
}

void drawHoverShadow(juce::Graphics& g, juce::Rectangle<int> card) {
  juce::DropShadow(kShadowColour, kHoverShadowRadius, {0, kHoverShadowOffsetY})
      .drawForRectangle(g, card);
}

void drawSelectionRing(juce::Graphics& g, juce::Rectangle<int> card, juce::Colour colour) {
  g.setColour(colour);
  g.drawRoundedRectangle(ringLine(card), kPanelRadius + 1, kRingWidth);
}

}  // namespace zandiro
