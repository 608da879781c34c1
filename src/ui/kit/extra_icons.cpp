/*
 * Defines extra line icons as paths in the kit's line-icon grid units, draws them stroked and
 * scaled to a pixel size, and provides a button that shows one of them with an optional label.
 * extraIconPath builds each path in grid space. drawExtraIcon centres a square box, scales and
 * moves the path into it, and strokes the result. ExtraIconButton measures and paints the icon and
 * its upper-cased label as one group centred in the button.
 */
#include "ui/kit/extra_icons.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

namespace {

// The first point starts a new subpath, so each call draws a separate stroke, and an empty list
// adds nothing. A shape is closed only where its last point repeats its first.
void polyline(juce::Path& path, std::initializer_list<std::pair<float, float>> points) {
  bool first = true;
  for (const auto& [x, y] : points) {
    if (first)
      path.startNewSubPath(x, y);
    else
      path.lineTo(x, y);
    first = false;
  }
}

// Only the rest text, hover fill and hover text are set, and every other field keeps its default.
constexpr ButtonLook kBareIconLook{
    .restText = &Palette::fgSoft, .hoverFill = &Palette::hover, .hoverText = &Palette::fg};

}  // namespace

juce::Path extraIconPath(ExtraIcon icon) {
  juce::Path path;
  switch (icon) {
    case ExtraIcon::Pencil:
      // Coordinates are in grid units, which drawExtraIcon scales by sizePx / kLineIconGrid.
      polyline(path, {{4, 20}, {4.5f, 16}, {16, 4.5f}, {19.5f, 8}, {8, 19.5f}, {4, 20}});
      polyline(path, {{13.5f, 7}, {17, 10.5f}});
      break;
    case ExtraIcon::LightBulb:
      path.startNewSubPath(9, 16.5f);
      path.cubicTo(9, 14, 6, 12.5f, 6, 9);
      path.cubicTo(6, 5.7f, 8.7f, 3, 12, 3);
      path.cubicTo(15.3f, 3, 18, 5.7f, 18, 9);
      path.cubicTo(18, 12.5f, 15, 14, 15, 16.5f);
      path.closeSubPath();
      polyline(path, {{9.5f, 19.5f}, {14.5f, 19.5f}});
      polyline(path, {{10.5f, 22}, {13.5f, 22}});
      break;
    case ExtraIcon::Tag:
      polyline(path, {{3, 3}, {11, 3}, {21, 13}, {13, 21}, {3, 11}, {3, 3}});
      path.addEllipse(6.5f, 6.5f, 2, 2);
      break;
    case ExtraIcon::Note:
      path.addEllipse(4, 15, 6, 5);
      polyline(path, {{10, 17.5f}, {10, 4}, {18, 6}, {18, 9}, {10, 7}});
      break;
    case ExtraIcon::Ruler:
      path.addRoundedRectangle(2, 8, 20, 8, 1.5f);
      // The ticks at 10 and 18 run down to 13 and the ticks at 6 and 14 stop at 11, so long and
      // short ticks alternate.
      for (float x : {6.0f, 10.0f, 14.0f, 18.0f})
        polyline(path, {{x, 8}, {x, x == 10.0f || x == 18.0f ? 13.0f : 11.0f}});
      break;
    case ExtraIcon::File:
      polyline(path, {{6, 3}, {14, 3}, {19, 8}, {19, 21}, {6, 21}, {6, 3}});
      polyline(path, {{14, 3}, {14, 8}, {19, 8}});
      break;
    case ExtraIcon::Download:
      polyline(path, {{12, 3}, {12, 15}});
      polyline(path, {{7, 10}, {12, 15}, {17, 10}});
      polyline(path, {{4, 16}, {4, 20}, {20, 20}, {20, 16}});
      break;
    case ExtraIcon::PasteSplice:
      path.addRoundedRectangle(5, 5, 14, 16, 2);
      path.addRoundedRectangle(9, 3, 6, 4, 1);
      polyline(path, {{8.5f, 13}, {15.5f, 13}});
      polyline(path, {{12.5f, 10}, {15.5f, 13}, {12.5f, 16}});
      break;
    case ExtraIcon::CrossingArrows:
      polyline(path, {{3, 7}, {8, 7}, {16, 17}, {21, 17}});
      polyline(path, {{3, 17}, {8, 17}, {16, 7}, {21, 7}});
      polyline(path, {{18, 4}, {21, 7}, {18, 10}});
      polyline(path, {{18, 14}, {21, 17}, {18, 20}});
      break;
    case ExtraIcon::ReturnArrow:
      polyline(path, {{19, 4}, {19, 12}, {5, 12}});
      polyline(path, {{9, 8}, {5, 12}, {9, 16}});
      break;
  }
  return path;
}

void drawExtraIcon(juce::Graphics& g, ExtraIcon icon, juce::Rectangle<float> area, float sizePx,
                   juce::Colour colour) {
  // The icon box is a square of sizePx centred in area, so a wider or taller area only centres the
  // icon.
  const auto box = juce::Rectangle<float>(sizePx, sizePx).withCentre(area.getCentre());
  const float scale = sizePx / kLineIconGrid;
  auto path = extraIconPath(icon);
  // The path is scaled first, then moved, so grid point (gx, gy) lands at (box.x + gx × scale,
  // box.y + gy × scale).
  path.applyTransform(juce::AffineTransform::scale(scale).translated(box.getX(), box.getY()));
  g.setColour(colour);
  // The stroke width is scaled by the same factor as the path, and its joins and caps are rounded.
  g.strokePath(path,
               juce::PathStrokeType(iconStrokeWidth(sizePx) * scale, juce::PathStrokeType::curved,
                                    juce::PathStrokeType::rounded));
}

ExtraIconButton::ExtraIconButton(ExtraIcon icon, float iconSizePx, juce::String label,
                                 ButtonVariant variant)
    : KitButton(std::move(label), variant), glyph(icon), size(iconSizePx) {}

void ExtraIconButton::setBorderless() { setLook(kBareIconLook); }

int ExtraIconButton::idealWidth() const {
  const juce::String shown = label().toUpperCase();
  const float text = shown.isEmpty() ? 0 : wideLabelFont(kLabelSize).getStringWidthFloat(shown);
  // This matches paintContent's layout: with no label the width is 2 × kSidePadding plus the icon
  // size rounded up, and a label adds kIconGap and its measured width.
  return 2 * kSidePadding +
         static_cast<int>(std::ceil(size + (shown.isEmpty() ? 0 : kIconGap) + text));
}

void ExtraIconButton::paintContent(juce::Graphics& g, juce::Rectangle<float> box,
                                   const ButtonColours& colours) {
  const auto font = wideLabelFont(kLabelSize);
  const juce::String shown = label().toUpperCase();
  const float textWidth = shown.isEmpty() ? 0 : font.getStringWidthFloat(shown);
  const float content = size + (shown.isEmpty() ? 0 : kIconGap) + textWidth;
  // The icon, the gap and the text are centred as one group, so the icon moves left as the label
  // grows.
  float x = box.getCentreX() - content / 2;
  // The icon gets a column exactly size wide and as tall as the box, and drawExtraIcon centres it
  // there.
  drawExtraIcon(g, glyph, {x, box.getY(), size, box.getHeight()}, size, colours.text);
  if (shown.isEmpty()) return;
  x += size + kIconGap;
  g.setColour(colours.text);
  g.setFont(font);
  // The extra pixel and the disabled ellipsis stop rounding from clipping text that was measured
  // to fit.
  g.drawText(shown, juce::Rectangle<float>(x, box.getY(), textWidth + 1, box.getHeight()),
             juce::Justification::centredLeft, false);
}

}  // namespace zandiro
