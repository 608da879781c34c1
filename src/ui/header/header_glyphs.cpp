/*
 * Draws the flat, sharp and retrigger glyphs as stroked paths. glyphPath builds each shape on a
 * unit square, and drawHeaderGlyph scales it to sizePx and centres it in the area. GlyphButton
 * keeps a glyph and a fixed size and draws them where a label would go, in the button's text
 * colour.
 */
#include "ui/header/header_glyphs.h"

#include <cmath>

namespace zandiro {

namespace {

// Each glyph on a unit square, (0, 0) top left.
juce::Path glyphPath(HeaderGlyph glyph) {
  juce::Path path;
  switch (glyph) {
    case HeaderGlyph::Flat:
      path.startNewSubPath(0.3f, 0.0f);
      path.lineTo(0.3f, 1.0f);
      path.cubicTo(0.55f, 0.9f, 0.78f, 0.72f, 0.76f, 0.56f);
      path.cubicTo(0.74f, 0.4f, 0.5f, 0.4f, 0.3f, 0.58f);
      break;
    case HeaderGlyph::Sharp:
      path.startNewSubPath(0.38f, 0.05f);
      path.lineTo(0.38f, 1.0f);
      path.startNewSubPath(0.64f, 0.0f);
      path.lineTo(0.64f, 0.95f);
      path.startNewSubPath(0.16f, 0.4f);
      path.lineTo(0.86f, 0.3f);
      path.startNewSubPath(0.16f, 0.72f);
      path.lineTo(0.86f, 0.62f);
      break;
    case HeaderGlyph::Retrigger: {
      // An open circle turning anticlockwise, its arrowhead at the top left.
      const float pi = juce::MathConstants<float>::pi;
      // Both radii are 0.4 and the centre is (0.5, 0.55). The arc runs from −0.3π to 1.25π, with
      // JUCE angles measured clockwise from twelve o'clock; true starts it as a new subpath.
      path.addCentredArc(0.5f, 0.55f, 0.4f, 0.4f, 0, -pi * 0.3f, pi * 1.25f, true);
      // The tip is the arc's start point, in the same angle convention: x = cx + r·sin a, y = cy −
      // r·cos a. Here sin(−0.3π) ≈ −0.809 and cos ≈ 0.588, so the tip lies at about (0.176,
      // 0.315).
      const float tipX = 0.5f + 0.4f * std::sin(-pi * 0.3f);
      const float tipY = 0.55f - 0.4f * std::cos(-pi * 0.3f);
      // Two strokes meeting at the tip form the arrowhead: one goes up and left from it, the other
      // right.
      path.startNewSubPath(tipX - 0.05f, tipY - 0.25f);
      path.lineTo(tipX, tipY);
      path.lineTo(tipX + 0.25f, tipY + 0.02f);
      break;
    }
  }
  return path;
}

}  // namespace

void drawHeaderGlyph(juce::Graphics& g, HeaderGlyph glyph, juce::Rectangle<float> area,
                     float sizePx, juce::Colour colour) {
  const auto box = juce::Rectangle<float>(sizePx, sizePx).withCentre(area.getCentre());
  juce::Path path = glyphPath(glyph);
  // Scaling by sizePx before translating puts the unit corner (1, 1) at the box's bottom-right
  // corner.
  path.applyTransform(juce::AffineTransform::scale(sizePx).translated(box.getX(), box.getY()));
  g.setColour(colour);
  // The stroke width is a ninth of the size, but never below 1.2. For example, 18 px gives 2, and
  // 9 px gives 1.2 rather than 1.
  g.strokePath(path, juce::PathStrokeType(std::max(1.2f, sizePx / 9), juce::PathStrokeType::curved,
                                          juce::PathStrokeType::rounded));
}

GlyphButton::GlyphButton(HeaderGlyph glyph, float sizePx)
    : KitButton(juce::String()), shape(glyph), size(sizePx) {}

void GlyphButton::setGlyph(HeaderGlyph glyph) {
  shape = glyph;
  // Only the glyph changes here; the size stays as constructed.
  repaint();
}

void GlyphButton::paintContent(juce::Graphics& g, juce::Rectangle<float> box,
                               const ButtonColours& colours) {
  drawHeaderGlyph(g, shape, box, size, colours.text);
}

}  // namespace zandiro
