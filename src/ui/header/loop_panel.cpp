/*
 * Implements the loop settings row. RowDivider and RowLabel paint themselves from the current
 * palette. LoopPanel wires its four buttons to store commands in the constructor. It then mirrors
 * the store in show(), which sets texts, enablement and the Disable/Enable toggle before laying
 * out again, because widths follow the text. resized places the children left to right at their
 * ideal widths, with kGap between them.
 */
#include "ui/header/loop_panel.h"

#include "ui/header/transport_rules.h"
#include "ui/header/transport_texts.h"
#include "ui/header/ui_string.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

void RowDivider::paint(juce::Graphics& g) {
  g.setColour(paletteOf(*this).line);
  // A 1 px wide, lineHeight-tall bar, centred in the component.
  g.fillRect(juce::Rectangle<int>(1, lineHeight).withCentre(getLocalBounds().getCentre()));
}

void RowLabel::setText(juce::String text) {
  // Skips the repaint when the text is unchanged.
  if (text == shown) return;
  shown = std::move(text);
  repaint();
}

int RowLabel::idealWidth() const {
  // Measures the upper-cased text, which is what paint draws, and rounds up so it is not clipped.
  return juce::roundToInt(
      std::ceil(wideLabelFont(kTextSize).getStringWidthFloat(shown.toUpperCase())));
}

void RowLabel::paint(juce::Graphics& g) {
  g.setColour(paletteOf(*this).fgSoft);
  g.setFont(wideLabelFont(kTextSize));
  g.drawText(shown.toUpperCase(), getLocalBounds(), juce::Justification::centredLeft, false);
}

LoopPanel::LoopPanel(Store& store)
    : store(store),
      selection(uiString(kLoopSelectionLabel)),
      reset(uiString(kLoopResetLabel)),
      crop(uiString(kLoopCropLabel)),
      brackets(uiString(kLoopDisableLabel)) {
  selection.setTooltip(uiTooltip(kLoopSelectionTooltip, kLoopSelectionShortcut));
  selection.setTitle(uiString(kLoopSelectionName));
  // this-> is required: the lambda captures only this, and the constructor's store parameter
  // shadows the member.
  selection.onClick = [this] { this->store.loopSelected(); };
  reset.setTooltip(uiString(kLoopResetTooltip));
  reset.setTitle(uiString(kLoopResetName));
  reset.onClick = [this] {
    // Reset spans the loop from beat 0 to the progression's total beats.
    this->store.setLoopRange(0, progressionBeats(this->store.state().progression));
  };
  crop.setTooltip(uiString(kLoopCropTooltip));
  crop.setTitle(uiString(kLoopCropName));
  crop.onClick = [this] { this->store.cropProgression(); };
  brackets.onClick = [this] {
    this->store.setLoopBracketsEnabled(!this->store.state().loopBracketsEnabled);
  };
  for (juce::Component* child : std::initializer_list<juce::Component*>{
           &range, &divider, &selection, &reset, &crop, &brackets})
    addAndMakeVisible(child);
  // Shows the current state once, so the first paint matches the store.
  show(store.state());
}

void LoopPanel::show(const WorkbenchState& state) {
  range.setText(uiString(loopRangeText(state)));
  const bool whole = loopCoversProgression(state);
  selection.setEnabled(!state.selected.empty());
  // Reset and Crop are disabled only when the loop already covers the whole progression and
  // brackets are on. A whole-span loop with brackets off keeps them enabled.
  reset.setEnabled(!(whole && state.loopBracketsEnabled));
  crop.setEnabled(!(whole && state.loopBracketsEnabled));
  const bool on = state.loopBracketsEnabled;
  brackets.setLabel(uiString(on ? kLoopDisableLabel : kLoopEnableLabel));
  brackets.setTooltip(uiString(on ? kLoopDisableTooltip : kLoopEnableTooltip));
  brackets.setTitle(uiString(on ? kLoopDisableName : kLoopEnableName));
  // The toggle is disabled whenever the loop covers the whole progression, whichever way it
  // points.
  brackets.setEnabled(!whole);
  // New labels change the ideal widths, so the row is laid out again.
  resized();
}

int LoopPanel::idealWidth() const {
  // Six children, one divider pixel and five gaps; the trailing gap resized consumes is not
  // counted.
  return range.idealWidth() + kGap + 1 + kGap + selection.idealWidth() + kGap + reset.idealWidth() +
         kGap + crop.idealWidth() + kGap + brackets.idealWidth();
}

void LoopPanel::resized() {
  auto area = getLocalBounds();
  auto take = [&](juce::Component& child, int width) {
    // Each child is vertically centred at kControlHeight within the row's height.
    child.setBounds(area.removeFromLeft(width).withSizeKeepingCentre(width, kControlHeight));
    area.removeFromLeft(kGap);
  };
  take(range, range.idealWidth());
  take(divider, 1);
  take(selection, selection.idealWidth());
  take(reset, reset.idealWidth());
  take(crop, crop.idealWidth());
  take(brackets, brackets.idealWidth());
}

}  // namespace zandiro
