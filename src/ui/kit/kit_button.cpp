/*
 * Turns a button's look, a set of palette tokens per variant, into concrete colours for its state
 * (on, hovered or at rest). On hover and press changes it eases from the colours shown at that
 * moment to the new target over kColourTransitionMs, while a 60 Hz timer only repaints. Painting
 * reads shownColours, draws the fill and border inset by half the border width, and hands the same
 * colours to paintContent for the icon and label. The hit-area helpers convert between a control's
 * bounds and the box it draws in.
 */
#include "ui/kit/kit_button.h"

#include <algorithm>
#include <cmath>

#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

namespace {

// A null token means none and gives transparent black, which ease and the painter both treat as
// absent.
juce::Colour tokenColour(const Palette& palette, PaletteToken token) {
  return token == nullptr ? juce::Colours::transparentBlack : (palette.*token).colour();
}

// Eases between two colours; "none" fades as the other colour made transparent,
// so that nothing passes through black on the way.
juce::Colour ease(juce::Colour from, juce::Colour to, float t) {
  // Example: easing a transparent-black fill to an opaque card colour starts from the card colour
  // at alpha 0, so only opacity changes; the check on `to` does the same when fading out.
  if (from.getAlpha() == 0) from = to.withAlpha(0.0f);
  if (to.getAlpha() == 0) to = from.withAlpha(0.0f);
  return from.interpolatedWith(to, t);
}

bool sameColours(const ButtonColours& a, const ButtonColours& b) {
  return a.fill == b.fill && a.text == b.text && a.border == b.border && a.opacity == b.opacity &&
         a.underline == b.underline;
}

}  // namespace

// Example: a 20×20 drawn box with AboveAndBelow and the default margin of 10 gives 20×40 bounds,
// one margin above and one below; drawnArea undoes exactly this.
juce::Rectangle<int> boundsWithHitMargin(juce::Rectangle<int> drawn, HitArea area, int margin) {
  switch (area) {
    case HitArea::Drawn:
      return drawn;
    case HitArea::AllSides:
      return drawn.expanded(margin);
    case HitArea::AboveAndBelow:
      return drawn.expanded(0, margin);
  }
  return drawn;
}

juce::Rectangle<int> drawnArea(juce::Rectangle<int> bounds, HitArea area, int margin) {
  switch (area) {
    case HitArea::Drawn:
      return bounds;
    case HitArea::AllSides:
      return bounds.reduced(margin);
    case HitArea::AboveAndBelow:
      return bounds.reduced(0, margin);
  }
  return bounds;
}

juce::Rectangle<int> drawnAreaOf(const juce::Component& control) {
  if (const auto* button = dynamic_cast<const KitButton*>(&control)) return button->drawnBounds();
  return control.getLocalBounds();
}

ButtonLook lookFor(ButtonVariant variant) {
  switch (variant) {
    case ButtonVariant::Standard:
      return {.restFill = &Palette::card,
              .restText = &Palette::fg,
              .border = &Palette::ink,
              .hoverFill = &Palette::hover,
              .hoverText = &Palette::fg,
              .hoverBorder = &Palette::ink};
    case ButtonVariant::Primary:
      return {.restFill = &Palette::accent,
              .restText = &Palette::accentFg,
              .hoverFill = &Palette::accent,
              .hoverText = &Palette::accentFg,
              .hoverOpacity = 0.92f};
    case ButtonVariant::Ghost:
      return {
          .restText = &Palette::fgSoft, .hoverText = &Palette::accent, .underlineOnHover = true};
    case ButtonVariant::Danger:
      return {.restFill = &Palette::card,
              .restText = &Palette::fg,
              .border = &Palette::ink,
              .hoverFill = &Palette::dangerHover,
              .hoverBorder = &Palette::danger,
              .hoverWhiteText = true};
  }
  return {};
}

// On takes the controlActive colours and the look's border whatever the hover. A hover without its
// own fill or border token falls back to the rest token, so Ghost, which has neither, keeps no
// fill and no border while only its text changes.
ButtonColours buttonColours(const Palette& palette, const ButtonLook& look, bool on, bool hovered) {
  if (on)
    return {palette.controlActive, palette.controlActiveFg, tokenColour(palette, look.border), 1,
            false};
  if (!hovered)
    return {tokenColour(palette, look.restFill), tokenColour(palette, look.restText),
            tokenColour(palette, look.border), 1, false};
  return {
      look.hoverFill ? tokenColour(palette, look.hoverFill) : tokenColour(palette, look.restFill),
      look.hoverWhiteText ? juce::Colours::white : tokenColour(palette, look.hoverText),
      look.hoverBorder ? tokenColour(palette, look.hoverBorder) : tokenColour(palette, look.border),
      look.hoverOpacity, look.underlineOnHover};
}

KitButton::KitButton(juce::String label, ButtonVariant variant)
    : juce::Button(label), text(std::move(label)), kind(variant), style(lookFor(variant)) {
  setButtonText(text);
  setTitle(text);
  // A click leaves the keyboard focus where it was: keys typed after a click
  // belong to the window's shortcuts, not to the button clicked last.
  setMouseClickGrabsKeyboardFocus(false);
  // Called with false, so from and to are both set and the first paint shows the resting colours
  // without easing in.
  refreshColours(false);
}

// Space clicks only while enabled; every other key goes to juce::Button's own handling.
bool KitButton::keyPressed(const juce::KeyPress& key) {
  if (isEnabled() && key.isKeyCode(juce::KeyPress::spaceKey)) {
    triggerClick();
    return true;
  }
  return juce::Button::keyPressed(key);
}

KitButton::~KitButton() { stopTimer(); }

void KitButton::setLabel(juce::String label) {
  if (label == text) return;
  // The accessible title follows the label unless someone gave it its own.
  if (getTitle() == text) setTitle(label);
  text = std::move(label);
  setButtonText(text);
  repaint();
}

void KitButton::setVariant(ButtonVariant variant) {
  kind = variant;
  setLook(lookFor(variant));
}

void KitButton::setLook(const ButtonLook& look) {
  style = look;
  refreshColours(false);
}

void KitButton::setIcon(std::optional<LineIcon> icon, float sizePx) {
  glyph = icon;
  glyphSize = sizePx;
  repaint();
}

void KitButton::setOn(bool on) {
  if (on == onState) return;
  onState = on;
  refreshColours(true);
}

void KitButton::setHitArea(HitArea area, int margin) {
  hit = area;
  hitMarginPx = margin;
  repaint();
}

juce::Rectangle<int> KitButton::drawnBounds() const {
  return drawnArea(getLocalBounds(), hit, hitMarginPx);
}

void KitButton::setDisabledOpacity(float opacity) {
  disabledOpacity = opacity;
  enablementChanged();
}

void KitButton::setCornerRadius(float radius) {
  cornerRadius = radius;
  repaint();
}

// Measures the same way paintContent lays out: the upper-case label width, plus the icon and gap
// only when both are present, plus padding on each side. Example: an 18 px icon with no label
// gives 2 × 10 + 18 = 38.
int KitButton::idealWidth() const {
  const float textWidth =
      text.isEmpty() ? 0 : wideLabelFont(labelPx).getStringWidthFloat(text.toUpperCase());
  float content = textWidth;
  if (glyph) content += glyphSize + (text.isEmpty() ? 0 : kIconGap);
  return 2 * kSidePadding + static_cast<int>(std::ceil(content));
}

ButtonColours KitButton::targetColours() const {
  // Pressing counts as hovering; a disabled button never shows hover colours.
  const bool hovered = isEnabled() && (isOver() || isDown());
  return buttonColours(paletteOf(*this), style, onState, hovered);
}

ButtonColours KitButton::shownColours() const {
  // While easing, t runs from 0 to 1 over kColourTransitionMs; for example 30 ms into a 75 ms
  // transition gives t = 0.4. The underline switches at once to the target's value rather than
  // fading.
  if (!easing) return to;
  const double elapsed = juce::Time::getMillisecondCounterHiRes() - transitionStartMs;
  const float t = static_cast<float>(std::clamp(elapsed / kColourTransitionMs, 0.0, 1.0));
  return {ease(from.fill, to.fill, t), ease(from.text, to.text, t), ease(from.border, to.border, t),
          from.opacity + (to.opacity - from.opacity) * t, to.underline};
}

void KitButton::refreshColours(bool animate) {
  const auto target = targetColours();
  // Only what is on screen eases; anything else takes its colours at once.
  if (!animate || !isShowing()) {
    easing = false;
    stopTimer();
    from = to = target;
    repaint();
    return;
  }
  if (sameColours(target, to)) return;
  // Starting from what is on screen now, not from the old target, lets a transition interrupted
  // midway carry on smoothly from its current colours.
  from = shownColours();
  to = target;
  transitionStartMs = juce::Time::getMillisecondCounterHiRes();
  easing = true;
  startTimerHz(60);
  repaint();
}

void KitButton::timerCallback() {
  if (juce::Time::getMillisecondCounterHiRes() - transitionStartMs >= kColourTransitionMs) {
    easing = false;
    stopTimer();
  }
  repaint();
}

// Hover, press and release changes ease; the hooks below apply their colours at once.
void KitButton::buttonStateChanged() { refreshColours(true); }

void KitButton::enablementChanged() {
  // The disabled look comes from the component's alpha, which dims the whole button, rather than
  // from its colours.
  setAlpha(isEnabled() ? 1.0f : disabledOpacity);
  refreshColours(false);
  juce::Button::enablementChanged();
}

// Theme, parent and visibility changes snap straight to the new colours, since the palette and the
// showing state they depend on may have changed.
void KitButton::lookAndFeelChanged() { refreshColours(false); }
void KitButton::parentHierarchyChanged() { refreshColours(false); }
void KitButton::visibilityChanged() { refreshColours(false); }

void KitButton::paintButton(juce::Graphics& g, bool, bool down) {
  const auto box = drawnBounds().toFloat();
  // The whole button shrinks while pressed, label and icon included.
  if (down && isEnabled())
    g.addTransform(juce::AffineTransform::scale(kPressedScale, kPressedScale, box.getCentreX(),
                                                box.getCentreY()));
  auto colours = shownColours();
  // The look's hover opacity is folded into each colour's alpha here, separate from the component
  // alpha that carries the disabled opacity.
  colours.fill = colours.fill.withMultipliedAlpha(colours.opacity);
  colours.text = colours.text.withMultipliedAlpha(colours.opacity);
  colours.border = colours.border.withMultipliedAlpha(colours.opacity);

  // Insetting by half the border width keeps the stroke, which is centred on the edge, inside the
  // drawn box.
  const auto inside = box.reduced(kBorderWidth / 2);
  if (colours.fill.getAlpha() > 0) {
    g.setColour(colours.fill);
    g.fillRoundedRectangle(inside, cornerRadius);
  }
  if (colours.border.getAlpha() > 0) {
    g.setColour(colours.border);
    g.drawRoundedRectangle(inside, cornerRadius, kBorderWidth);
  }
  paintContent(g, box, colours);
}

void KitButton::paintContent(juce::Graphics& g, juce::Rectangle<float> box,
                             const ButtonColours& colours) {
  const auto font = wideLabelFont(labelPx);
  const auto shown = text.toUpperCase();
  const float textWidth = shown.isEmpty() ? 0 : font.getStringWidthFloat(shown);
  float content = textWidth;
  if (glyph) content += glyphSize + (shown.isEmpty() ? 0 : kIconGap);
  // Icon and label are centred as one block. Example: an 18 px icon, a 4 px gap and a 50 px label
  // make 72 px, starting 36 px left of centre.
  float x = box.getCentreX() - content / 2;

  if (glyph) {
    drawLineIcon(g, *glyph, {x, box.getY(), glyphSize, box.getHeight()}, glyphSize, colours.text);
    x += glyphSize + kIconGap;
  }
  if (shown.isEmpty()) return;
  g.setColour(colours.text);
  g.setFont(font);
  const juce::Rectangle<float> textBox(x, box.getY(), textWidth + 1, box.getHeight());
  g.drawText(shown, textBox, juce::Justification::centredLeft, false);
  if (colours.underline) {
    // This assumes drawText centres the font's height vertically in the box; the underline sits
    // 1.5 px below that baseline.
    const float baseline = box.getCentreY() - font.getHeight() / 2 + font.getAscent();
    g.fillRect(juce::Rectangle<float>(x, baseline + 1.5f, textWidth, 1));
  }
}

}  // namespace zandiro
