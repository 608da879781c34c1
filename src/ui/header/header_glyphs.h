#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/kit/kit_button.h"

namespace zandiro {

// Glyphs the interface's face has no character for, drawn as strokes.
enum class HeaderGlyph { Flat, Sharp, Retrigger };

// Draws the glyph `sizePx` high, centred in `area`.
void drawHeaderGlyph(juce::Graphics& g, HeaderGlyph glyph, juce::Rectangle<float> area,
                     float sizePx, juce::Colour colour);

// A kit button that shows a glyph in place of its label.
class GlyphButton : public KitButton {
 public:
  GlyphButton(HeaderGlyph glyph, float sizePx);

  void setGlyph(HeaderGlyph glyph);
  HeaderGlyph glyph() const { return shape; }

 protected:
  void paintContent(juce::Graphics& g, juce::Rectangle<float> box,
                    const ButtonColours& colours) override;

 private:
  HeaderGlyph shape;
  float size;
};

}  // namespace zandiro
