/*
 * Builds the frame's line icons as unstroked centre lines on a 24-unit grid, then strokes them at
 * a requested pixel size. frameIconPath chooses the geometry. drawFrameIcon scales that geometry
 * into a square of that size centred in the area and strokes it with iconStrokeWidth, converted to
 * pixels by the same scale.
 */
#include "ui/frame/frame_icons.h"

#include <cmath>

namespace zandiro {

namespace {

constexpr float kGrid = 24;

juce::Path hookedArrow(bool clockwise) {
  juce::Path path;
  // Head, shaft and the hook that turns back underneath, drawn for the
  // counter-clockwise arrow and mirrored for the clockwise one.
  path.startNewSubPath(8, 5);
  // The head's tip is at (4, 9), and its arms go back to (8, 5) and (8, 13).
  path.lineTo(4, 9);
  path.lineTo(8, 13);
  path.startNewSubPath(4, 9);
  path.lineTo(15, 9);
  // Two cubics turn the shaft through a half-round of radius 5, from (15, 9) down to (15, 19),
  // before it runs back to (10, 19).
  path.cubicTo(18, 9, 20, 11.2f, 20, 14);
  path.cubicTo(20, 16.8f, 18, 19, 15, 19);
  path.lineTo(10, 19);
  // Maps x to 24 − x, so the tip at x = 4 lands at x = 20.
  if (clockwise) path.applyTransform(juce::AffineTransform::scale(-1, 1).translated(kGrid, 0));
  return path;
}

juce::Path sun() {
  juce::Path path;
  // A disc of radius 4 around the grid's centre at (12, 12).
  path.addEllipse(12 - 4, 12 - 4, 8, 8);
  for (int ray = 0; ray < 8; ++ray) {
    // Eight rays 45° apart, each running from radius 7 to radius 9.5, which leaves a gap of 3
    // units outside the disc.
    const float angle = ray * juce::MathConstants<float>::pi / 4;
    const float dx = std::cos(angle), dy = std::sin(angle);
    path.startNewSubPath(12 + 7 * dx, 12 + 7 * dy);
    path.lineTo(12 + 9.5f * dx, 12 + 9.5f * dy);
  }
  return path;
}

juce::Path moon() {
  // A crescent: the disc around (12, 12) less the disc around (17, 7). The two
  // circles cross at (11.51, 3.51) and (20.49, 12.49); the outline runs the
  // long way round the first circle, then back along the second.
  const juce::Point<float> outer(12, 12), inner(17, 7);
  const float outerRadius = 8.5f, innerRadius = 6.5f;
  const juce::Point<float> top(11.51f, 3.51f), right(20.49f, 12.49f);
  auto angleOn = [](juce::Point<float> centre, juce::Point<float> p) {
    return std::atan2(p.y - centre.y, p.x - centre.x);
  };
  // Each arc is approximated by 48 straight segments.
  constexpr int kSteps = 48;
  constexpr float kTwoPi = juce::MathConstants<float>::twoPi;
  juce::Path path;
  // Going from the top point to the right point, the angle would rise about 1.7 rad. Subtracting
  // 2π makes it fall about 4.6 rad (≈263°) instead, which is the long way round.
  const float outerFrom = angleOn(outer, top), outerTo = angleOn(outer, right) - kTwoPi;
  for (int i = 0; i <= kSteps; ++i) {
    const float a = outerFrom + (outerTo - outerFrom) * static_cast<float>(i) / kSteps;
    const juce::Point<float> p(outer.x + outerRadius * std::cos(a),
                               outer.y + outerRadius * std::sin(a));
    if (i == 0)
      path.startNewSubPath(p);
    else
      path.lineTo(p);
  }
  // Adding 2π makes the angle rise from about 1.0 to 3.7 rad (≈155°), so the cut-out follows the
  // short arc inside the outer disc.
  const float innerFrom = angleOn(inner, right), innerTo = angleOn(inner, top) + kTwoPi;
  // The loop starts at 1 because step 0 would repeat the right point, where the outer arc ended.
  for (int i = 1; i <= kSteps; ++i) {
    const float a = innerFrom + (innerTo - innerFrom) * static_cast<float>(i) / kSteps;
    path.lineTo(inner.x + innerRadius * std::cos(a), inner.y + innerRadius * std::sin(a));
  }
  path.closeSubPath();
  return path;
}

}  // namespace

juce::Path frameIconPath(FrameIcon icon) {
  switch (icon) {
    case FrameIcon::Undo:
      return hookedArrow(false);
    case FrameIcon::Redo:
      return hookedArrow(true);
    case FrameIcon::Sun:
      return sun();
    case FrameIcon::Moon:
      return moon();
  }
  // A value outside the four enumerators gives an empty path.
  return {};
}

// At 13 px this is 2.5 units, and multiplied by the scale 13/24 it is about 1.35 px. At 26 px it
// is 1.25 units × 26/24, again about 1.35 px.
float iconStrokeWidth(float sizePx) { return 2.5f * 13 / sizePx; }

void drawFrameIcon(juce::Graphics& g, FrameIcon icon, juce::Rectangle<float> area, float sizePx,
                   juce::Colour colour) {
  const auto box = juce::Rectangle<float>(sizePx, sizePx).withCentre(area.getCentre());
  const float scale = sizePx / kGrid;
  auto path = frameIconPath(icon);
  path.applyTransform(juce::AffineTransform::scale(scale).translated(box.getX(), box.getY()));
  g.setColour(colour);
  g.strokePath(path,
               juce::PathStrokeType(iconStrokeWidth(sizePx) * scale, juce::PathStrokeType::curved,
                                    juce::PathStrokeType::rounded));
}

}  // namespace zandiro
