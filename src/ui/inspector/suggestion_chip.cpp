/*
 * Builds one suggestion chip from two halves: a name area that plays a preview while held, and a
 * "+" button that adds the chord. PreviewArea tracks whether it is sounding and raises onStart and
 * onStop, which the chip turns into onPreview with its stored notes and onStopPreview. The chip
 * starts as an "N/A" placeholder with both children hidden, and showSuggestion() fills it in and
 * shows them. Painting uses a box inset by the hit margin, so the pointer is caught above and
 * below what is drawn.
 */
#include "ui/inspector/suggestion_chip.h"

#include <cmath>

#include "ui/header/ui_string.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

namespace {

constexpr float kNameSize = 12;
constexpr ButtonLook kAddLook{
    .restText = &Palette::fg, .hoverFill = &Palette::hover, .hoverText = &Palette::fg};

juce::Font nameFont() { return monoFont(kNameSize, FontWeight::Bold); }

// Removes the hit margin from top and bottom, leaving the 40 px drawn box.
juce::Rectangle<int> drawnBox(juce::Rectangle<int> bounds) { return bounds.reduced(0, kHitMargin); }

}  // namespace

void PreviewArea::setText(juce::String text) {
  // The same text again causes no repaint.
  if (text == shown) return;
  shown = std::move(text);
  repaint();
}

int PreviewArea::idealWidth() const {
  // 12 px padding on each side plus the name's width rounded up. A 40 px name gives 64.
  return 2 * SuggestionChip::kNamePadding +
         static_cast<int>(std::ceil(nameFont().getStringWidthFloat(shown)));
}

void PreviewArea::stop() {
  // Does nothing unless a preview is sounding, so onStop fires at most once per onStart however
  // many paths call stop().
  if (!sounding) return;
  sounding = false;
  repaint();
  if (onStop) onStop();
}

void PreviewArea::mouseDown(const juce::MouseEvent&) {
  // A second press while sounding does not start the preview again.
  if (sounding) return;
  sounding = true;
  repaint();
  if (onStart) onStart();
}

void PreviewArea::mouseDrag(const juce::MouseEvent& event) {
  // A pointer held down keeps talking to this area even off it.
  if (!getLocalBounds().contains(event.getPosition())) stop();
}

void PreviewArea::mouseUp(const juce::MouseEvent&) { stop(); }

void PreviewArea::mouseExit(const juce::MouseEvent&) { stop(); }

void PreviewArea::paint(juce::Graphics& g) {
  const Palette& palette = paletteOf(*this);
  const auto box = drawnBox(getLocalBounds());
  // The highlight stays while the preview sounds, even if the pointer is no longer over the area.
  if (sounding || isMouseOver()) {
    g.setColour(palette.hover);
    g.fillRect(box);
  }
  g.setColour(palette.fg);
  g.setFont(nameFont());
  // Long names are shortened with an ellipsis to fit the box.
  g.drawText(shown, box, juce::Justification::centred, true);
}

SuggestionChip::SuggestionChip() {
  // Both children start hidden, so the placeholder shows only what paint() draws.
  addChildComponent(preview);
  addChildComponent(add);
  add.setLook(kAddLook);
  add.setCornerRadius(0);
  // The button also catches the pointer in the margins above and below the drawn box.
  add.setHitArea(HitArea::AboveAndBelow);
  setTooltip(uiString(kNoSuggestionsTooltip));
  setTitle(uiString(kNotApplicableChip));
  preview.onStart = [this] {
    // Sends the notes stored by the latest showSuggestion(). The placeholder's notes are empty.
    if (onPreview) onPreview(notes);
  };
  preview.onStop = [this] {
    if (onStopPreview) onStopPreview();
  };
  add.onClick = [this] {
    if (onAdd) onAdd();
  };
}

void SuggestionChip::showSuggestion(const SuggestionChipContent& content) {
  notApplicable = false;
  notes = content.notes;
  // Clears the placeholder tooltip so the two halves show their own tooltips.
  setTooltip({});
  setTitle(content.name);
  preview.setText(content.name);
  preview.setTooltip(uiString(kPreviewTooltipStart) + content.label + uiString(kPreviewTooltipEnd));
  preview.setTitle(uiString(kPreviewNameStart) + content.label);
  add.setTooltip(uiString(kAddTooltipStart) + content.label + uiString(kAddTooltipEnd));
  add.setTitle(uiString(kAddNameStart) + content.label);
  preview.setVisible(true);
  add.setVisible(true);
  // Lays out the children now that they are visible.
  resized();
  repaint();
}

int SuggestionChip::idealWidth() const {
  // The placeholder is as wide as its padded "N/A" text. A filled chip is both borders, plus the
  // name area, plus the 32 px button.
  if (notApplicable)
    return 2 * kNamePadding + static_cast<int>(std::ceil(
                                  nameFont().getStringWidthFloat(uiString(kNotApplicableChip))));
  return 2 * static_cast<int>(kBorderWidth) + preview.idealWidth() + kAddWidth;
}

void SuggestionChip::resized() {
  // Only the side borders are removed, so both halves keep the full height and catch the pointer
  // in the margins.
  auto area = getLocalBounds().reduced(static_cast<int>(kBorderWidth), 0);
  add.setBounds(area.removeFromRight(kAddWidth));
  preview.setBounds(area);
}

void SuggestionChip::paint(juce::Graphics& g) {
  const Palette& palette = paletteOf(*this);
  const auto box = drawnBox(getLocalBounds()).toFloat();
  if (notApplicable) {
    // The whole placeholder, outline and text, is drawn at 60% opacity.
    g.beginTransparencyLayer(kNotApplicableOpacity);
    juce::Path outline;
    outline.addRoundedRectangle(box.reduced(kBorderWidth / 2), kControlRadius);
    juce::Path dashed;
    const float dashes[] = {4.0f, 3.0f};
    juce::PathStrokeType(kBorderWidth).createDashedStroke(dashed, outline, dashes, 2);
    g.setColour(palette.line);
    g.fillPath(dashed);
    g.setColour(palette.fgSoft);
    g.setFont(nameFont());
    g.drawText(uiString(kNotApplicableChip), box, juce::Justification::centred, false);
    g.endTransparencyLayer();
    return;
  }
  // Card fill goes behind the children, whose hover fills then sit on top of it.
  g.setColour(palette.card);
  g.fillRoundedRectangle(box, kControlRadius);
}

void SuggestionChip::paintOverChildren(juce::Graphics& g) {
  if (notApplicable) return;
  const Palette& palette = paletteOf(*this);
  const auto box = drawnBox(getLocalBounds()).toFloat();
  g.setColour(palette.ink);
  g.drawRoundedRectangle(box.reduced(kBorderWidth / 2), kControlRadius, kBorderWidth);
  // The divider is drawn at the button's left edge, after the children so the hover fills cannot
  // hide it.
  const float seam = static_cast<float>(add.getX());
  g.drawLine(seam, box.getY(), seam, box.getBottom(), kBorderWidth);
}

}  // namespace zandiro
