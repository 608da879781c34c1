/*
 * Builds each line icon as a juce::Path in kLineIconGrid units around the centre (12, 12) and
 * draws it scaled into a square of the requested size. build assembles outlines from shared
 * helpers: open or closed polylines, unit dots, rays around the centre, the hooked arrow, the
 * padlock shackle, the speaker body and paired arrows. drawLineIcon scales and moves the path into
 * a box centred in the area. It fills the icons that lineIconIsSolid names and strokes every icon
 * with curved joins and round caps.
 */
#include "ui/kit/line_icons.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace zandiro {

namespace {

using P = std::pair<float, float>;

// Each call opens a new subpath at its first point, so separate polylines never join. Closing
// draws the last point back to the first, and an empty list adds nothing.
void polyline(juce::Path& path, std::initializer_list<P> points, bool closed = false) {
  bool first = true;
  for (const auto& [x, y] : points) {
    if (first)
      path.startNewSubPath(x, y);
    else
      path.lineTo(x, y);
    first = false;
  }
  if (closed) path.closeSubPath();
}

void dot(juce::Path& path, float x, float y) { path.addEllipse(x - 0.5f, y - 0.5f, 1, 1); }

juce::Path hookedArrow(bool clockwise) {
  juce::Path path;
  // Head, shaft and the hook that turns back underneath, drawn for the
  // counter-clockwise arrow and mirrored for the clockwise one.
  polyline(path, {{8, 5}, {4, 9}, {8, 13}});
  path.startNewSubPath(4, 9);
  path.lineTo(15, 9);
  path.cubicTo(18, 9, 20, 11.2f, 20, 14);
  path.cubicTo(20, 16.8f, 18, 19, 15, 19);
  path.lineTo(10, 19);
  // Mirroring about the grid's vertical centre maps x to kLineIconGrid − x, so the head's tip at x
  // 4 lands at kLineIconGrid − 4.
  if (clockwise)
    path.applyTransform(juce::AffineTransform::scale(-1, 1).translated(kLineIconGrid, 0));
  return path;
}

// Draws `count` spokes evenly spaced around (12, 12), from radius `from` to radius `to`. Angle 0
// points right, and with y pointing down the angles grow clockwise on screen. Example: 8 rays step
// by 45 degrees.
void rays(juce::Path& path, int count, float from, float to) {
  for (int ray = 0; ray < count; ++ray) {
    const float angle = ray * juce::MathConstants<float>::twoPi / count;
    const float dx = std::cos(angle), dy = std::sin(angle);
    path.startNewSubPath(12 + from * dx, 12 + from * dy);
    path.lineTo(12 + to * dx, 12 + to * dy);
  }
}

juce::Path sun() {
  juce::Path path;
  path.addEllipse(12 - 4, 12 - 4, 8, 8);
  rays(path, 8, 7, 9.5f);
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
  constexpr int kSteps = 48;
  constexpr float kTwoPi = juce::MathConstants<float>::twoPi;
  juce::Path path;
  // Angles come from atan2 with y pointing down. Subtracting a full turn from the end makes the
  // outer arc run about 263 degrees counter-clockwise on screen, from the top crossing round the
  // left and bottom to the right one.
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
  // Adding a full turn makes the inner arc run about 155 degrees clockwise on screen, from the
  // right crossing back to the top one, along the part of the second circle that lies inside the
  // first. This loop starts at 1 because step 0 would repeat the right crossing.
  const float innerFrom = angleOn(inner, right), innerTo = angleOn(inner, top) + kTwoPi;
  for (int i = 1; i <= kSteps; ++i) {
    const float a = innerFrom + (innerTo - innerFrom) * static_cast<float>(i) / kSteps;
    path.lineTo(inner.x + innerRadius * std::cos(a), inner.y + innerRadius * std::sin(a));
  }
  path.closeSubPath();
  return path;
}

// The arch is two cubics from (8, 7.5) over the top at y 3.5 to (16, 7.5). Closed brings the right
// leg down to the lock body at y 11; open leaves that leg short, which gives the unlocked look.
void shackle(juce::Path& path, bool closed) {
  path.startNewSubPath(8, 11);
  path.lineTo(8, 7.5f);
  path.cubicTo(8, 5.3f, 9.8f, 3.5f, 12, 3.5f);
  path.cubicTo(14.2f, 3.5f, 16, 5.3f, 16, 7.5f);
  if (closed) path.lineTo(16, 11);
}

void speakerBody(juce::Path& path) {
  // A closed outline: the square back from x 4 to 8, then the cone widening out to x 13.
  polyline(path, {{4, 9}, {8, 9}, {13, 5}, {13, 19}, {8, 15}, {4, 15}}, true);
}

// Both forms share the vertical bar at x 12. Outwards puts the arrow heads at x 3 and 21, pointing
// away from the bar; inwards puts them at x 9 and 15, pointing at it.
void doubleArrow(juce::Path& path, bool outwards) {
  path.startNewSubPath(12, 4);
  path.lineTo(12, 20);
  if (outwards) {
    polyline(path, {{9, 12}, {3, 12}});
    polyline(path, {{5.5f, 9.5f}, {3, 12}, {5.5f, 14.5f}});
    polyline(path, {{15, 12}, {21, 12}});
    polyline(path, {{18.5f, 9.5f}, {21, 12}, {18.5f, 14.5f}});
  } else {
    polyline(path, {{3, 12}, {9, 12}});
    polyline(path, {{6.5f, 9.5f}, {9, 12}, {6.5f, 14.5f}});
    polyline(path, {{21, 12}, {15, 12}});
    polyline(path, {{17.5f, 9.5f}, {15, 12}, {17.5f, 14.5f}});
  }
}

// Cases that build their own path return it at once; every other case adds to `path`, and an enum
// value without a case returns an empty path.
juce::Path build(LineIcon icon) {
  juce::Path path;
  switch (icon) {
    case LineIcon::Undo:
      return hookedArrow(false);
    case LineIcon::Redo:
      return hookedArrow(true);
    case LineIcon::Sun:
      return sun();
    case LineIcon::Moon:
      return moon();
    case LineIcon::Play:
      polyline(path, {{7, 5}, {19, 12}, {7, 19}}, true);
      break;
    case LineIcon::Stop:
      polyline(path, {{6, 6}, {18, 6}, {18, 18}, {6, 18}}, true);
      break;
    case LineIcon::ChevronDown:
      polyline(path, {{6, 9}, {12, 15}, {18, 9}});
      break;
    case LineIcon::ChevronUp:
      polyline(path, {{6, 15}, {12, 9}, {18, 15}});
      break;
    case LineIcon::ChevronLeft:
      polyline(path, {{15, 6}, {9, 12}, {15, 18}});
      break;
    case LineIcon::ChevronRight:
      polyline(path, {{9, 6}, {15, 12}, {9, 18}});
      break;
    case LineIcon::Lock:
      path.addRoundedRectangle(5, 11, 14, 10, 2);
      shackle(path, true);
      break;
    case LineIcon::Unlock:
      path.addRoundedRectangle(5, 11, 14, 10, 2);
      shackle(path, false);
      break;
    case LineIcon::Plus:
      polyline(path, {{12, 5}, {12, 19}});
      polyline(path, {{5, 12}, {19, 12}});
      break;
    case LineIcon::Minus:
      polyline(path, {{5, 12}, {19, 12}});
      break;
    case LineIcon::Close:
      polyline(path, {{6, 6}, {18, 18}});
      polyline(path, {{18, 6}, {6, 18}});
      break;
    case LineIcon::More:
      for (float x : {5.5f, 12.0f, 18.5f}) dot(path, x, 12);
      break;
    case LineIcon::Midi:
      path.addEllipse(3, 3, 18, 18);
      for (const auto& [x, y] :
           {P{7.5f, 12}, P{16.5f, 12}, P{8.8f, 8.3f}, P{15.2f, 8.3f}, P{12, 6.8f}})
        dot(path, x, y);
      polyline(path, {{10.5f, 17.5f}, {13.5f, 17.5f}});
      break;
    case LineIcon::Metronome:
      // The closed trapezoid is the body, the line at y 16 is a crossbar, and the pendulum runs
      // from the crossbar's centre up to the right.
      polyline(path, {{6, 21}, {9.5f, 3}, {14.5f, 3}, {18, 21}}, true);
      polyline(path, {{7, 16}, {17, 16}});
      polyline(path, {{12, 16}, {18, 6}});
      break;
    case LineIcon::Speaker:
      speakerBody(path);
      path.startNewSubPath(16, 9);
      path.quadraticTo(18, 12, 16, 15);
      path.startNewSubPath(18.5f, 6);
      path.quadraticTo(22.5f, 12, 18.5f, 18);
      break;
    case LineIcon::SpeakerMuted:
      speakerBody(path);
      polyline(path, {{16, 9}, {21, 15}});
      polyline(path, {{21, 9}, {16, 15}});
      break;
    case LineIcon::Loop:
      path.startNewSubPath(4, 12);
      path.lineTo(4, 10);
      path.quadraticTo(4, 7, 7, 7);
      path.lineTo(20, 7);
      polyline(path, {{17, 4}, {20, 7}, {17, 10}});
      path.startNewSubPath(20, 12);
      path.lineTo(20, 14);
      path.quadraticTo(20, 17, 17, 17);
      path.lineTo(4, 17);
      polyline(path, {{7, 14}, {4, 17}, {7, 20}});
      break;
    case LineIcon::Arpeggio:
      polyline(path, {{3, 20}, {8, 20}, {8, 15}, {13, 15}, {13, 10}, {18, 10}, {18, 5}, {21, 5}});
      break;
    case LineIcon::Dice:
      path.addRoundedRectangle(4, 4, 16, 16, 3);
      dot(path, 8.5f, 8.5f);
      dot(path, 12, 12);
      dot(path, 15.5f, 15.5f);
      break;
    case LineIcon::Keyboard:
      path.addRoundedRectangle(2, 6, 20, 12, 2);
      for (float x : {7.0f, 12.0f, 17.0f}) polyline(path, {{x, 6}, {x, 18}});
      break;
    case LineIcon::Type:
      polyline(path, {{5, 7}, {5, 5}, {19, 5}, {19, 7}});
      polyline(path, {{12, 5}, {12, 19}});
      polyline(path, {{9, 19}, {15, 19}});
      break;
    case LineIcon::Check:
      polyline(path, {{5, 12.5f}, {10, 17.5f}, {19, 7}});
      break;
    case LineIcon::Copy:
    // Copy and Duplicate share the two overlapping pages, and only Duplicate adds the plus on the
    // front page. The back page is an open path that stops where it meets the front page.
    case LineIcon::Duplicate:
      path.addRoundedRectangle(8, 8, 12, 12, 2);
      path.startNewSubPath(16, 8);
      path.lineTo(16, 6);
      path.quadraticTo(16, 4, 14, 4);
      path.lineTo(6, 4);
      path.quadraticTo(4, 4, 4, 6);
      path.lineTo(4, 14);
      path.quadraticTo(4, 16, 6, 16);
      path.lineTo(8, 16);
      if (icon == LineIcon::Duplicate) {
        polyline(path, {{14, 11}, {14, 17}});
        polyline(path, {{11, 14}, {17, 14}});
      }
      break;
    case LineIcon::Cut:
      path.addEllipse(3, 15, 6, 6);
      path.addEllipse(15, 15, 6, 6);
      polyline(path, {{8, 16}, {18, 3}});
      polyline(path, {{16, 16}, {6, 3}});
      break;
    case LineIcon::Paste:
      path.addRoundedRectangle(5, 5, 14, 16, 2);
      path.addRoundedRectangle(9, 3, 6, 4, 1);
      break;
    case LineIcon::Trash:
      polyline(path, {{4, 7}, {20, 7}});
      polyline(path, {{9, 7}, {9, 4}, {15, 4}, {15, 7}});
      polyline(path, {{6, 7}, {7, 20}, {17, 20}, {18, 7}});
      polyline(path, {{10, 11}, {10, 16}});
      polyline(path, {{14, 11}, {14, 16}});
      break;
    case LineIcon::Split:
      doubleArrow(path, true);
      break;
    case LineIcon::Join:
      doubleArrow(path, false);
      break;
    case LineIcon::Rest:
      polyline(path, {{10, 3}, {15, 8}, {10, 13}, {15, 17}});
      path.quadraticTo(9, 15, 11, 21);
      break;
    case LineIcon::Grip:
      for (float x : {9.0f, 15.0f})
        for (float y : {6.0f, 12.0f, 18.0f}) dot(path, x, y);
      break;
    case LineIcon::Phone:
      path.addRoundedRectangle(7, 2, 10, 20, 2);
      polyline(path, {{11, 18}, {13, 18}});
      break;
    case LineIcon::Settings:
      path.addEllipse(9, 9, 6, 6);
      path.addEllipse(5.5f, 5.5f, 13, 13);
      // A hub of radius 3 and a gear body of radius 6.5, with teeth drawn as rays from 6.5 to 9 so
      // that each starts on the body's edge.
      rays(path, 8, 6.5f, 9);
      break;
    case LineIcon::TriangleDown:
      polyline(path, {{6, 9}, {18, 9}, {12, 16}}, true);
      break;
    case LineIcon::FileImport:
      // The page with its folded corner, and an arrow coming in from the left.
      polyline(path, {{8, 8}, {8, 3}, {15, 3}, {20, 8}, {20, 21}, {8, 21}, {8, 16}});
      polyline(path, {{15, 3}, {15, 8}, {20, 8}});
      path.startNewSubPath(2, 12);
      path.lineTo(13, 12);
      polyline(path, {{10, 9}, {13, 12}, {10, 15}});
      break;
    case LineIcon::Download:
      path.startNewSubPath(12, 3);
      path.lineTo(12, 15);
      polyline(path, {{7, 10}, {12, 15}, {17, 10}});
      polyline(path, {{4, 15}, {4, 20}, {20, 20}, {20, 15}});
      break;
    case LineIcon::Link:
      // Two rounded links at 45 degrees, overlapping in the middle.
      path.addRoundedRectangle(2.5f, 8.5f, 11, 7, 3.5f);
      path.addRoundedRectangle(10.5f, 8.5f, 11, 7, 3.5f);
      // A rotation by minus a quarter of pi about (12, 12) turns the horizontal pair so that it
      // rises to the right on screen.
      path.applyTransform(
          juce::AffineTransform::rotation(-juce::MathConstants<float>::pi / 4, 12, 12));
      break;
    case LineIcon::ResetArrow:
      // Most of a circle, open at the top left, where the turn ends in a head.
      path.addCentredArc(12, 12, 8, 8, 0, -juce::MathConstants<float>::pi / 4,
                         juce::MathConstants<float>::pi * 1.5f, true);
      // JUCE measures arc angles clockwise from twelve o'clock, so the arc runs clockwise from
      // half past ten round to nine o'clock. The corner drawn next, near the gap, is the arrow
      // head.
      polyline(path, {{4.5f, 3}, {4.5f, 8}, {9.5f, 8}});
      break;
    case LineIcon::Help:
      path.addEllipse(3, 3, 18, 18);
      path.startNewSubPath(9.5f, 9.5f);
      // The hook of the question mark arches over the top, then curves down into the stem, which
      // ends at (12, 14) above the dot at 17.5.
      path.cubicTo(9.5f, 6.5f, 14.5f, 6.5f, 14.5f, 9.5f);
      path.cubicTo(14.5f, 11.5f, 12, 11.5f, 12, 14);
      dot(path, 12, 17.5f);
      break;
    case LineIcon::Globe:
      path.addEllipse(3, 3, 18, 18);
      path.addEllipse(8, 3, 8, 18);
      path.startNewSubPath(3, 12);
      path.lineTo(21, 12);
      break;
    case LineIcon::Chat:
      path.startNewSubPath(6, 5);
      path.lineTo(18, 5);
      path.quadraticTo(21, 5, 21, 8);
      path.lineTo(21, 14);
      path.quadraticTo(21, 17, 18, 17);
      path.lineTo(11, 17);
      path.lineTo(6, 21);
      path.lineTo(6, 17);
      path.quadraticTo(3, 17, 3, 14);
      path.lineTo(3, 8);
      path.quadraticTo(3, 5, 6, 5);
      path.closeSubPath();
      dot(path, 8.5f, 11);
      dot(path, 12, 11);
      dot(path, 15.5f, 11);
      break;
  }
  return path;
}

}  // namespace

juce::Path lineIconPath(LineIcon icon) { return build(icon); }

bool lineIconIsSolid(LineIcon icon) {
  // Only these three are also filled.
  return icon == LineIcon::Play || icon == LineIcon::Stop || icon == LineIcon::TriangleDown;
}

// The width is in grid units and grows as the icon shrinks. drawLineIcon multiplies it by sizePx /
// kLineIconGrid, so the stroke on screen comes out at 2.5 × kDefaultIconSize / kLineIconGrid
// pixels at every size.
float iconStrokeWidth(float sizePx) { return 2.5f * kDefaultIconSize / sizePx; }

void drawLineIcon(juce::Graphics& g, LineIcon icon, juce::Rectangle<float> area, float sizePx,
                  juce::Colour colour) {
  // The box is square and centred in `area` whatever shape the area has; an area smaller than
  // sizePx lets the icon spill over its edges.
  const auto box = juce::Rectangle<float>(sizePx, sizePx).withCentre(area.getCentre());
  const float scale = sizePx / kLineIconGrid;
  auto path = lineIconPath(icon);
  path.applyTransform(juce::AffineTransform::scale(scale).translated(box.getX(), box.getY()));
  g.setColour(colour);
  // Solid icons are filled and then stroked as well, so their corners come out rounded like the
  // ends of the line icons.
  if (lineIconIsSolid(icon)) g.fillPath(path);
  g.strokePath(path,
               juce::PathStrokeType(iconStrokeWidth(sizePx) * scale, juce::PathStrokeType::curved,
                                    juce::PathStrokeType::rounded));
}

}  // namespace zandiro
