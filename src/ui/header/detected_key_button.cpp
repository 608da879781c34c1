#include "ui/header/detected_key_button.h"

#include "ui/header/header_texts.h"
#include "ui/header/ui_string.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

namespace {

// The matching look has no fill or border, only soft text at rest and on hover.
constexpr ButtonLook kMatchingLook{
    .restFill = nullptr,
    .restText = &Palette::fgSoft,
    .border = nullptr,
    .hoverFill = nullptr,
    .hoverText = &Palette::fgSoft,
};

constexpr ButtonLook differingLook(bool conflict) {
  // A conflict turns the border from line to ink, and the same border is used at rest and on
  // hover.
  const PaletteToken border = conflict ? &Palette::ink : &Palette::line;
  return {
      .restFill = &Palette::bg2,
      .restText = &Palette::fg,
      .border = border,
      .hoverFill = &Palette::hover,
      .hoverText = &Palette::fg,
      .hoverBorder = border,
  };
}

}  // namespace

// The label starts empty; show sets it.
DetectedKeyButton::DetectedKeyButton() : KitButton(juce::String()) {
  setTitle(uiString(kDetectedAccessibleName));
  // Matching is shown plainly, not faded.
  setDisabledOpacity(1);
}

void DetectedKeyButton::show(const DetectedKeyView& view) {
  setLabel(uiString(view.label));
  setTooltip(uiString(view.tooltip));
  // The button is enabled only while the keys differ, so a click can adopt the key only then.
  setEnabled(view.differs);
  setLook(view.differs ? differingLook(view.conflict) : kMatchingLook);
  // Kept for paintButton, which draws the dot after the base painting.
  conflict = view.conflict;
  repaint();
}

void DetectedKeyButton::paintContent(juce::Graphics& g, juce::Rectangle<float> box,
                                     const ButtonColours& colours) {
  g.setColour(colours.text);
  g.setFont(wideLabelFont(kLabelSize));
  // Draws the label as given, with no case change, in the wide label font.
  g.drawText(label(), box, juce::Justification::centred, false);
}

void DetectedKeyButton::paintButton(juce::Graphics& g, bool highlighted, bool down) {
  KitButton::paintButton(g, highlighted, down);
  if (!conflict) return;
  const auto area = drawnBounds().toFloat();
  // The dot is centred kConflictDotInset in from the left edge of the drawn bounds, at mid height.
  const auto dot = juce::Rectangle<float>(kConflictDotSize, kConflictDotSize)
                       .withCentre({area.getX() + kConflictDotInset, area.getCentreY()});
  g.setColour(paletteOf(*this).amber);
  g.fillEllipse(dot);
}

}  // namespace zandiro
