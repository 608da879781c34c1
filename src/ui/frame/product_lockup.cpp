/*
 * Draws the product mark from path geometry alone. The letters are centre lines on a shared
 * baseline, and productWordmark spaces them and strokes them into one outline. productGlyph draws
 * the framed cards in a 120-unit square. productLockup scales the wordmark to 229 wide, sets its
 * bottom on y = 200 and centres the glyph above it. drawProductLockup builds the lockup once and
 * fills it scaled and moved.
 */
#include "ui/frame/product_lockup.h"

namespace zandiro {

namespace {

constexpr float kGlyphSize = 120;
constexpr float kWordmarkStroke = 8;
constexpr float kLetterGap = 14;  // between the centre lines of neighbouring letters

// Round caps and joins turn a centre line into an outline that can be filled.
juce::Path strokedOutline(const juce::Path& centreLine, float width) {
  juce::Path outline;
  juce::PathStrokeType(width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
      .createStrokedPath(outline, centreLine);
  return outline;
}

// Letters on their centre lines: baseline at y = 0, x-height 32, cap height 44.
struct Letter {
  juce::Path centreLine;
  juce::Path dots;  // filled as they are
  float width = 0;
};

Letter letterZ() {
  // The width is the letter's advance along its centre line and does not include the stroke.
  Letter z{{}, {}, 28};
  z.centreLine.startNewSubPath(0, -44);
  z.centreLine.lineTo(28, -44);
  z.centreLine.lineTo(0, 0);
  z.centreLine.lineTo(28, 0);
  return z;
}

// A bowl with a stem on its right, rising to `stemTop`: "a" and "d".
Letter bowlWithStem(float stemTop) {
  Letter l{{}, {}, 26};
  // A 26 × 32 bowl from the x-height down to the baseline. Its stem rises to −32 for "a" and −48
  // for "d".
  l.centreLine.addEllipse(0, -32, 26, 32);
  l.centreLine.startNewSubPath(26, stemTop);
  l.centreLine.lineTo(26, 0);
  return l;
}

Letter letterN() {
  Letter n{{}, {}, 22};
  n.centreLine.startNewSubPath(0, 0);
  n.centreLine.lineTo(0, -32);
  n.centreLine.startNewSubPath(0, -18);
  n.centreLine.cubicTo(0, -28, 5, -32, 11, -32);
  n.centreLine.cubicTo(17, -32, 22, -28, 22, -20);
  n.centreLine.lineTo(22, 0);
  return n;
}

Letter letterI() {
  // With width 0, the next letter starts 14 units past the stem.
  Letter i{{}, {}, 0};
  i.centreLine.startNewSubPath(0, 0);
  i.centreLine.lineTo(0, -32);
  // A dot 10 across, centred on the cap height at (0, −44).
  i.dots.addEllipse(-5, -49, 10, 10);
  return i;
}

Letter letterR() {
  Letter r{{}, {}, 16};
  r.centreLine.startNewSubPath(0, 0);
  r.centreLine.lineTo(0, -32);
  r.centreLine.startNewSubPath(0, -18);
  r.centreLine.cubicTo(0, -28, 6, -32, 12, -32);
  // The arm runs 4 units straight past the curve's end.
  r.centreLine.lineTo(16, -32);
  return r;
}

Letter letterO() {
  Letter o{{}, {}, 28};
  o.centreLine.addEllipse(0, -32, 28, 32);
  return o;
}

}  // namespace

juce::Path productGlyph() {
  juce::Path glyph;
  juce::Path frame;
  // A stroke 9 wide on a rectangle inset by 4.5 puts the outer edge exactly at 0 and 120.
  frame.addRoundedRectangle(4.5f, 4.5f, kGlyphSize - 9, kGlyphSize - 9, 24);
  glyph.addPath(strokedOutline(frame, 9));

  // Three cards side by side, as long as their chords, each under its
  // coloured header strip: a progression on the timeline.
  constexpr float kCardTop = 31, kCardBottom = 89, kStrip = 10, kStripGap = 5, kCardGap = 6;
  constexpr float kCardWidths[] = {19, 31, 19};
  // The cards and gaps total 19 + 31 + 19 + 12 = 81, so the first card starts at (120 − 81) / 2 =
  // 19.5.
  float x = (kGlyphSize - (kCardWidths[0] + kCardWidths[1] + kCardWidths[2] + 2 * kCardGap)) / 2;
  for (float width : kCardWidths) {
    glyph.addRoundedRectangle(x, kCardTop, width, kStrip, 2.5f);
    // The body starts at 31 + 10 + 5 = 46 and is 43 high.
    const float bodyTop = kCardTop + kStrip + kStripGap;
    glyph.addRoundedRectangle(x, bodyTop, width, kCardBottom - bodyTop, 2.5f);
    x += width + kCardGap;
  }
  return glyph;
}

juce::Path productWordmark() {
  const Letter letters[] = {letterZ(), bowlWithStem(-32), letterN(), bowlWithStem(-48),
                            letterI(), letterR(),         letterO()};
  juce::Path centreLines, dots;
  float x = 0;
  for (const Letter& letter : letters) {
    const auto at = juce::AffineTransform::translation(x, 0);
    centreLines.addPath(letter.centreLine, at);
    dots.addPath(letter.dots, at);
    // The letters start at x = 0, 42, 82, 118, 158, 172 and 202.
    x += letter.width + kLetterGap;
  }
  // The dots are added after stroking, so they are filled as drawn and not outlined.
  juce::Path wordmark = strokedOutline(centreLines, kWordmarkStroke);
  wordmark.addPath(dots);
  return wordmark;
}

juce::Path productLockup() {
  juce::Path wordmark = productWordmark();
  const auto bounds = wordmark.getBounds();
  // The bounds include the stroke. They run from about −4 to 234, a width of about 238, so the
  // scale is about 0.96.
  const float scale = kLockupWidth / bounds.getWidth();
  // Moves the outline's bottom-left corner to the origin, scales it, and then drops its bottom
  // onto the box's bottom edge.
  wordmark.applyTransform(juce::AffineTransform::translation(-bounds.getX(), -bounds.getBottom())
                              .scaled(scale)
                              .translated(0, kLockupHeight));

  juce::Path lockup = productGlyph();
  // Shifts the 120-unit glyph by (229 − 120) / 2 = 54.5 so it sits centred, with its top at y = 0.
  lockup.applyTransform(juce::AffineTransform::translation((kLockupWidth - kGlyphSize) / 2, 0));
  lockup.addPath(wordmark);
  return lockup;
}

void drawProductLockup(juce::Graphics& g, juce::Point<float> centre, float width,
                       juce::Colour colour) {
  // Built on the first call and reused by every later call.
  static const juce::Path lockup = productLockup();
  const float scale = width / kLockupWidth;
  // Moves the box's centre (114.5, 100) to the origin, scales it, and then moves it to centre.
  const auto place = juce::AffineTransform::translation(-kLockupWidth / 2, -kLockupHeight / 2)
                         .scaled(scale)
                         .translated(centre);
  g.setColour(colour);
  g.fillPath(lockup, place);
}

}  // namespace zandiro
