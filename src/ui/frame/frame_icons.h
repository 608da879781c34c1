#pragma once

#include <juce_graphics/juce_graphics.h>

namespace zandiro {

// The frame's line icons, drawn on a 24-unit grid with round caps and joins.
enum class FrameIcon { Undo, Redo, Sun, Moon };

// The icon's centre line on the 24-unit grid, before stroking.
juce::Path frameIconPath(FrameIcon icon);

// Every icon looks equally heavy at any size: the stroke is 2.5 grid units
// at 13 px and scales inversely with the size.
float iconStrokeWidth(float sizePx);

// Draws the icon `sizePx` square, centred in `area`.
void drawFrameIcon(juce::Graphics& g, FrameIcon icon, juce::Rectangle<float> area, float sizePx,
                   juce::Colour colour);

}  // namespace zandiro
