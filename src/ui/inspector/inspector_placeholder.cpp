/*
 * Draws the empty-selection placeholder: a dashed rounded outline in the palette's line colour,
 * and the upper-cased prompt followed by the Suggest Next button, centred as a pair. resized
 * positions only the button, and paint places the prompt from the button's x, so the two always
 * stay together.
 */
#include "ui/inspector/inspector_placeholder.h"

#include <algorithm>
#include <cmath>

#include "ui/header/ui_string.h"
#include "ui/inspector/inspector_texts.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

namespace {

constexpr float kBulbSize = 14;

juce::Font promptFont() { return wideLabelFont(InspectorPlaceholder::kPromptSize); }
juce::String promptText() { return uiString(kSelectChordPrompt).toUpperCase(); }

}  // namespace

InspectorPlaceholder::InspectorPlaceholder()
    : suggest(ExtraIcon::LightBulb, kBulbSize, uiString(kSuggestNextLabel)) {
  suggest.setTooltip(uiString(kSuggestNextTooltip));
  addAndMakeVisible(suggest);
  setTitle(uiString(kSelectChordPrompt));
}

// Measured on the upper-cased text, which is what paint draws.
int InspectorPlaceholder::promptWidth() const {
  return static_cast<int>(std::ceil(promptFont().getStringWidthFloat(promptText()))) + 1;
}

// Example: width 600, prompt 200, gap 16 and button 100 make a 316-wide pair, so left is 142 and
// the button sits at x 358. A narrower component clamps left to 0.
void InspectorPlaceholder::resized() {
  const int width = promptWidth() + kGap + suggest.idealWidth();
  const int left = std::max(0, (getWidth() - width) / 2);
  suggest.setBounds(left + promptWidth() + kGap, (getHeight() - kControlHeight) / 2,
                    suggest.idealWidth(), kControlHeight);
}

void InspectorPlaceholder::paint(juce::Graphics& g) {
  const auto& palette = paletteOf(*this);
  juce::Path outline;
  // Inset by half the border, so the stroke centred on the outline stays inside the bounds.
  outline.addRoundedRectangle(getLocalBounds().toFloat().reduced(kBorderWidth / 2), kPanelRadius);
  juce::Path dashed;
  const float dashes[] = {kDash, kDash};
  juce::PathStrokeType(kBorderWidth).createDashedStroke(dashed, outline, dashes, 2);
  g.setColour(palette.line);
  g.fillPath(dashed);

  g.setColour(palette.fgSoft);
  g.setFont(promptFont());
  const juce::Rectangle<int> prompt(suggest.getX() - kGap - promptWidth(), 0, promptWidth(),
                                    getHeight());
  g.drawText(promptText(), prompt, juce::Justification::centredLeft, false);
}

}  // namespace zandiro
