#pragma once

#include <juce_graphics/juce_graphics.h>

namespace zandiro {

// What the row draws around a card, outside the card's own bounds: the
// shadow of a hovered card beneath it and the 2 px selection ring over it.
// The drawing and the repaint after a change share these areas, so a ring
// or shadow that goes leaves nothing behind.
inline constexpr int kHoverShadowRadius = 18;
inline constexpr int kHoverShadowOffsetY = 6;
inline constexpr float kRingWidth = 2;

// Everything the shadow of a card with these bounds touches.
juce::Rectangle<int> hoverShadowArea(juce::Rectangle<int> card);
// Everything the ring around a card with these bounds touches.
juce::Rectangle<int> selectionRingArea(juce::Rectangle<int> card);

void drawHoverShadow(juce::Graphics& g, juce::Rectangle<int> card);
void drawSelectionRing(juce::Graphics& g, juce::Rectangle<int> card, juce::Colour colour);

}  // namespace zandiro
