/*
 * Draws and wires the two kinds of button on the timeline row: a dashed add-chord tile and a
 * chevron that scrolls the row while it is held down. The scroll button owns a FrameTicker on the
 * interface loop whose callback takes one step and returns true. buttonStateChanged starts that
 * ticker when the state becomes buttonDown and stops it on any other state. Each step hands
 * direction times kStepPx to the scroll function the owner passed in.
 */
#include "ui/timeline/row_buttons.h"

#include "ui/kit/line_icons.h"
#include "ui/kit/theme_look_and_feel.h"
#include "ui/timeline/timeline_texts.h"

namespace zandiro {

namespace {

// Passes the view's length explicitly, so the texts need not be null-terminated.
juce::String uiText(std::string_view view) {
  return juce::String::fromUTF8(view.data(), static_cast<int>(view.size()));
}

}  // namespace

AddChordButton::AddChordButton() : juce::Button(uiText(timeline_texts::kAddChordName)) {
  setTitle(uiText(timeline_texts::kAddChordName));
  setTooltip(uiText(timeline_texts::kAddChordTooltip));
}

void AddChordButton::paintButton(juce::Graphics& g, bool highlighted, bool down) {
  const Palette& palette = paletteOf(*this);
  // Inset by half a pixel so the one-pixel outline, which is centred on the path, stays inside the
  // bounds.
  const auto area = getLocalBounds().toFloat().reduced(0.5f);
  if (highlighted || down) {
    g.setColour(palette.hover);
    g.fillRoundedRectangle(area, kPanelRadius);
  }
  juce::Path outline;
  outline.addRoundedRectangle(area, kPanelRadius);
  juce::Path dashed;
  const float dashes[] = {4, 3};
  // Turns the rounded outline into 4-on, 3-off dashes of width 1; the result is a filled shape,
  // which is why it is drawn with fillPath.
  juce::PathStrokeType(1).createDashedStroke(dashed, outline, dashes, 2);
  g.setColour(palette.ink);
  g.fillPath(dashed);
  g.setColour(highlighted || down ? palette.fg : palette.fgSoft);
  // The large plus, drawn: the interface's face has no full-width plus sign.
  drawLineIcon(g, LineIcon::Plus, getLocalBounds().toFloat(), 24,
               highlighted || down ? palette.fg : palette.fgSoft);
}

ScrollButton::ScrollButton(int direction, InterfaceLoop& loop, std::function<void(int)> scrollBy)
    : juce::Button(uiText(direction < 0 ? timeline_texts::kScrollLeftName
                                        : timeline_texts::kScrollRightName)),
      direction(direction),
      scroll(std::move(scrollBy)),
      holding(loop, [this] {
        step();
        return true;
      }) {
  setTitle(getName());
  setTooltip(uiText(direction < 0 ? timeline_texts::kScrollLeftTooltip
                                  : timeline_texts::kScrollRightTooltip));
}

void ScrollButton::buttonStateChanged() {
  // Scrolls while held and the pointer stays on the button.
  if (getState() == buttonDown) {
    // One step right away, so even a short click moves the row by kStepPx before the ticker's
    // first frame.
    step();
    holding.start();
  } else {
    holding.stop();
  }
}

void ScrollButton::paintButton(juce::Graphics& g, bool highlighted, bool down) {
  const Palette& palette = paletteOf(*this);
  auto area = getLocalBounds().toFloat().reduced(0.5f);
  // While pressed, the face shrinks to 90% about its centre.
  if (down) area = area.withSizeKeepingCentre(area.getWidth() * 0.9f, area.getHeight() * 0.9f);
  // Idle buttons draw fill, outline and chevron at 60% alpha; hover or press brings all three to
  // full.
  const float opacity = highlighted || down ? 1.0f : 0.6f;
  g.setColour(palette.card.colour().withMultipliedAlpha(opacity));
  g.fillRoundedRectangle(area, kPanelRadius);
  g.setColour(palette.ink.colour().withMultipliedAlpha(opacity));
  g.drawRoundedRectangle(area, kPanelRadius, 1);
  drawLineIcon(g, direction < 0 ? LineIcon::ChevronLeft : LineIcon::ChevronRight, area, 12,
               palette.fg.colour().withMultipliedAlpha(opacity));
}

}  // namespace zandiro
