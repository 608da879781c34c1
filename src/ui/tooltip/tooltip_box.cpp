/*
 * Draws a floating tooltip: a rounded box holding a heading, an optional shortcut key cap after it
 * and a wrapped body, plus an arrow pointing at its control. setContent measures the text and
 * fixes the box size. present or move then positions the component, whose bounds add a shadow
 * margin on every side, and paint draws inside those bounds. When present animates, a timer calls
 * advanceEntrance about every 16 ms to slide the box into place and fade it in, until the entrance
 * ends or dismiss stops it. Timing comes from the injected clock, not from the system directly.
 */
#include "ui/tooltip/tooltip_box.h"

#include <algorithm>
#include <cmath>

#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

namespace {

constexpr float kBoxRadius = 3;
constexpr float kKeyCapRadius = 2;
constexpr float kKeyCapPaddingX = 4;
constexpr float kKeyCapPaddingY = 1;
constexpr float kKeyCapFillAlpha = 0.18f;
constexpr float kBodyAlpha = 0.75f;
constexpr float kShadowAlpha = 0.22f;
constexpr int kShadowBlur = 20;
constexpr int kShadowOffsetY = 6;
constexpr int kEntranceTickMs = 16;

juce::Font headingFont() { return wideLabelFont(11, FontWeight::Bold); }
juce::Font keyCapFont() { return monoFont(10, FontWeight::Bold); }
juce::Font bodyFont() { return monoFont(10, FontWeight::Medium); }

juce::String fromUtf8(const std::string& text) {
  return juce::String::fromUTF8(text.data(), static_cast<int>(text.size()));
}

// Colours are set when drawing, so the layout does not depend on the theme.
juce::TextLayout layoutOf(const std::string& text, const juce::Font& font, float maxWidth) {
  juce::TextLayout layout;
  // Empty text yields a layout with no lines; callers check getNumLines to skip both drawing and
  // the spacing around it.
  if (text.empty()) return layout;
  juce::AttributedString attributed;
  attributed.append(fromUtf8(text), font);
  attributed.setWordWrap(juce::AttributedString::byWord);
  // Clamped to at least 1 px, so a heading squeezed to no room by a wide key cap still gets a
  // layout.
  layout.createLayout(attributed, std::max(1.0f, maxWidth));
  return layout;
}

void drawText(juce::Graphics& g, const juce::TextLayout& layout, juce::Point<float> at,
              juce::Colour colour) {
  if (layout.getNumLines() == 0) return;
  // A copy whose runs take the colour: TextLayout keeps colour per run.
  juce::TextLayout coloured(layout);
  for (auto& line : coloured)
    for (auto* run : line.runs) run->colour = colour;
  coloured.draw(g, {at.x, at.y, layout.getWidth(), layout.getHeight()});
}

}  // namespace

TooltipBox::TooltipBox(Clock clock) : clock(std::move(clock)) {
  setComponentID("brevika-active-tooltip");
  // Clicks pass through to whatever lies under the tooltip.
  setInterceptsMouseClicks(false, false);
  setWantsKeyboardFocus(false);
}

double TooltipBox::defaultClock() { return juce::Time::getMillisecondCounterHiRes(); }

void TooltipBox::setContent(const TooltipContent& content) {
  shown = content;
  const float innerMax = kMaxWidth - 2 * kPaddingX;

  // Reset so content without a shortcut keeps no key-cap room from the previous content.
  keyCapWidth = keyCapHeight = 0;
  if (!content.shortcut.empty()) {
    const auto font = keyCapFont();
    keyCapWidth = font.getStringWidthFloat(fromUtf8(content.shortcut)) + 2 * kKeyCapPaddingX;
    keyCapHeight = font.getHeight() + 2 * kKeyCapPaddingY;
  }
  // The key cap takes its width plus kKeyCapGap when it follows a heading, its width alone when it
  // stands by itself, and nothing otherwise; the heading wraps within what remains.
  const float keyCapRoom = keyCapWidth > 0 && !content.heading.empty() ? keyCapWidth + kKeyCapGap
                           : keyCapWidth > 0                           ? keyCapWidth
                                                                       : 0;
  heading = layoutOf(content.heading, headingFont(), innerMax - keyCapRoom);
  body = layoutOf(content.body, bodyFont(), innerMax);

  const float firstLineWidth = heading.getWidth() + keyCapRoom;
  // The first line is as tall as the taller of the heading and the key cap.
  headingLineHeight = std::max(heading.getHeight(), keyCapHeight);
  float contentHeight = headingLineHeight;
  // The gap goes in only when a first line sits above the body.
  if (body.getNumLines() > 0)
    contentHeight += (headingLineHeight > 0 ? kBodyGap : 0) + body.getHeight();
  const float contentWidth = std::max(firstLineWidth, body.getWidth());

  // Width is capped at kMaxWidth; both sides are rounded up to whole pixels.
  size = {std::min(kMaxWidth, std::ceil(contentWidth + 2 * kPaddingX)),
          std::ceil(contentHeight + 2 * kPaddingY)};
  setTitle(fromUtf8(content.heading));
  setDescription(fromUtf8(content.body));
  repaint();
}

void TooltipBox::placeAt(juce::Point<float> boxTopLeft, float offsetY) {
  const auto margin = static_cast<float>(kShadowMargin);
  // The component is larger than the box by kShadowMargin on each side, so the shadow is not
  // clipped; paint draws the box at (margin, margin).
  setBounds(juce::Rectangle<float>(boxTopLeft.x - margin, boxTopLeft.y - margin + offsetY,
                                   size.x + 2 * margin, size.y + 2 * margin)
                .toNearestInt());
}

void TooltipBox::present(juce::Point<float> boxTopLeft, bool onTop, float centre, bool animate) {
  finalTopLeft = boxTopLeft;
  arrowOnTop = onTop;
  arrowCentre = centre;
  setVisible(true);
  if (animate) {
    entranceStart = clock();
    // The first eased step is placed at once, so no frame shows the box at its final spot before
    // the entrance begins.
    advanceEntrance();
    startTimer(kEntranceTickMs);
  } else {
    entranceStart = -1;
    stopTimer();
    setAlpha(1);
    placeAt(finalTopLeft, 0);
  }
  repaint();
}

void TooltipBox::move(juce::Point<float> boxTopLeft, bool onTop, float centre) {
  finalTopLeft = boxTopLeft;
  arrowOnTop = onTop;
  arrowCentre = centre;
  // During an entrance the new target is picked up by the next eased step instead of jumping
  // there.
  if (isEntering())
    advanceEntrance();
  else
    placeAt(finalTopLeft, 0);
  repaint();
}

void TooltipBox::dismiss() {
  stopTimer();
  entranceStart = -1;
  setVisible(false);
}

void TooltipBox::advanceEntrance() {
  if (!isEntering()) return;
  // Ease-out cubic over kEntranceMs: at t = 0.5, eased = 0.875, so the box stands 12.5% of
  // kEntranceTravel short of its place, at alpha 0.875.
  const double t = std::clamp((clock() - entranceStart) / kEntranceMs, 0.0, 1.0);
  const auto eased = static_cast<float>(1 - (1 - t) * (1 - t) * (1 - t));
  // Above the control it rises into place; below it, it drops into place.
  const float direction = arrowOnTop ? -1.0f : 1.0f;
  placeAt(finalTopLeft, direction * kEntranceTravel * (1 - eased));
  setAlpha(eased);
  // At t = 1 the offset is already 0, so stopping here leaves the box exactly at finalTopLeft.
  if (t >= 1) {
    entranceStart = -1;
    stopTimer();
  }
}

void TooltipBox::timerCallback() { advanceEntrance(); }

void TooltipBox::paint(juce::Graphics& g) {
  const auto& palette = paletteOf(*this);
  const auto margin = static_cast<float>(kShadowMargin);
  const juce::Rectangle<float> box(margin, margin, size.x, size.y);

  // The arrow is the outer half of a square turned by 45°, its base on the box's edge.
  const float half = kArrowSquare * std::sqrt(2.0f) / 2;
  const float tipX = box.getX() + arrowCentre;
  const float edgeY = arrowOnTop ? box.getY() : box.getBottom();
  const float tipY = arrowOnTop ? edgeY - half : edgeY + half;
  const float inward = arrowOnTop ? 1.0f : -1.0f;  // into the box, to cover its border

  juce::Path outline;
  outline.addRoundedRectangle(box, kBoxRadius);
  juce::Path arrow;
  // The base extends 1.5 px into the box, so filling the arrow covers the box border under it and
  // joins the arrow to the box.
  arrow.startNewSubPath(tipX - half, edgeY + inward * 1.5f);
  arrow.lineTo(tipX - half, edgeY);
  arrow.lineTo(tipX, tipY);
  arrow.lineTo(tipX + half, edgeY);
  arrow.lineTo(tipX + half, edgeY + inward * 1.5f);
  arrow.closeSubPath();

  // One shadow is cast for box and arrow together, so no shadow edge shows where they meet.
  juce::Path silhouette(outline);
  silhouette.addPath(arrow);
  juce::DropShadow(juce::Colours::black.withAlpha(kShadowAlpha), kShadowBlur, {0, kShadowOffsetY})
      .drawForPath(g, silhouette);

  g.setColour(palette.controlActive);
  g.fillPath(outline);
  // The border lies inside the box's edge, on whole pixels.
  juce::Path border;
  // Inset by half the stroke so the border stays inside the box's edge; the radius shrinks by the
  // same amount to keep the corners concentric.
  border.addRoundedRectangle(box.reduced(kBorderWidth / 2), kBoxRadius - kBorderWidth / 2);
  g.setColour(palette.ink);
  g.strokePath(border, juce::PathStrokeType(kBorderWidth));
  g.setColour(palette.controlActive);
  // Filled after the border so the border is covered across the arrow's base; only the two outer
  // edges are then stroked.
  g.fillPath(arrow);
  g.setColour(palette.ink);
  juce::Path arrowEdges;
  arrowEdges.startNewSubPath(tipX - half, edgeY);
  arrowEdges.lineTo(tipX, tipY);
  arrowEdges.lineTo(tipX + half, edgeY);
  g.strokePath(arrowEdges, juce::PathStrokeType(kBorderWidth));

  const juce::Colour text = palette.controlActiveFg;
  const auto inner = box.reduced(kPaddingX, kPaddingY);
  float x = inner.getX();
  if (heading.getNumLines() > 0) {
    // The heading is centred vertically in the first line, and x moves past it and the gap to
    // where the key cap starts.
    drawText(g, heading, {x, inner.getY() + (headingLineHeight - heading.getHeight()) / 2}, text);
    x += heading.getWidth() + kKeyCapGap;
  }
  if (keyCapWidth > 0) {
    const juce::Rectangle<float> cap(x, inner.getY() + (headingLineHeight - keyCapHeight) / 2,
                                     keyCapWidth, keyCapHeight);
    g.setColour(text.withMultipliedAlpha(kKeyCapFillAlpha));
    g.fillRoundedRectangle(cap, kKeyCapRadius);
    g.setColour(text);
    g.setFont(keyCapFont());
    g.drawText(fromUtf8(shown.shortcut), cap, juce::Justification::centred, false);
  }
  if (body.getNumLines() > 0) {
    // The body starts below the first line plus the gap, matching the height summed in setContent.
    const float top = inner.getY() + (headingLineHeight > 0 ? headingLineHeight + kBodyGap : 0);
    drawText(g, body, {inner.getX(), top}, text.withMultipliedAlpha(kBodyAlpha));
  }
}

std::unique_ptr<juce::AccessibilityHandler> TooltipBox::createAccessibilityHandler() {
  return std::make_unique<juce::AccessibilityHandler>(*this, juce::AccessibilityRole::tooltip);
}

}  // namespace zandiro
