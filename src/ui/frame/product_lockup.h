#pragma once

#include <juce_graphics/juce_graphics.h>

namespace zandiro {

// The product's mark: a glyph above the wordmark "Zandiro", as vector art
// that needs no font. Both are filled outlines in a 229 × 200 unit box.
inline constexpr float kLockupWidth = 229;
inline constexpr float kLockupHeight = 200;

// Three chord cards of different lengths in a rounded frame.
juce::Path productGlyph();
// "Zandiro" in monoline strokes.
juce::Path productWordmark();
// The glyph centred above the wordmark, filling the 229 × 200 box.
juce::Path productLockup();

// Fills the lockup scaled to `width`, its centre at `centre`.
void drawProductLockup(juce::Graphics& g, juce::Point<float> centre, float width,
                       juce::Colour colour);

}  // namespace zandiro
