/*
 * Defines a number field wrapped in a stepper, and the audio panel that uses two of them for
 * envelope time and tone beside an output-device drop-down. Value changes go straight to the Store
 * or to AudioOutputChoices, while show and showOutputs push the current state back into the
 * controls. refreshOutputs fetches the device list asynchronously and keeps it in devices, so the
 * drop-down's indices stay tied to the last listing. The output label and selector appear only
 * when the output choices offer a choice, and the width and the layout skip them otherwise.
 */
#include "ui/header/audio_panel.h"

#include "model/pitch.h"
#include "ui/header/audio_output_entries.h"
#include "ui/header/transport_texts.h"
#include "ui/header/ui_string.h"

namespace zandiro {

NumberStepper::NumberStepper(DismissalRegistry& dismissals, std::string dismissalId,
                             NumberRange range)
    : range(range), number(dismissals, std::move(dismissalId), range) {
  addAndMakeVisible(box);
  box.setValueComponent(&number);
  // The buttons only report the stepped value through onValueChange; the field itself changes only
  // when setValue is called.
  box.onDecrement = [this] { step(-1); };
  box.onIncrement = [this] { step(1); };
  number.onValueChange = [this](int value) {
    if (onValueChange) onValueChange(value);
  };
}

void NumberStepper::setValue(double value) {
  number.setValue(value);
  // The buttons disable at the range ends. For example, a value equal to range.max disables the
  // increment.
  box.setDecrementEnabled(value > range.min);
  box.setIncrementEnabled(value < range.max);
}

void NumberStepper::step(int delta) {
  // Rounds the current, possibly fractional, value half up before adding the delta, then clamps
  // it. For example, 4.5 stepped down gives 5 − 1 = 4.
  const int next = clampToRange(roundHalfUp(number.value()) + delta, range);
  if (onValueChange) onValueChange(next);
}

AudioPanel::AudioPanel(Store& store, DismissalRegistry& dismissals, AudioOutputChoices& outputs)
    : store(store),
      outputs(outputs),
      time(dismissals, "time-input", kEnvelopeTimeRange),
      brightness(dismissals, "tone-input", kToneRange),
      output(dismissals) {
  timeLabel.setText(uiString(kEnvelopeLabel));
  toneLabel.setText(uiString(kToneLabel));
  outputLabel.setText(uiString(kOutputLabel));

  time.stepper().setDecrementTooltip(uiString(kEnvelopeDownTooltip));
  time.stepper().setIncrementTooltip(uiString(kEnvelopeUpTooltip));
  time.stepper().decrementButton().setTitle(uiString(kEnvelopeDownName));
  time.stepper().incrementButton().setTitle(uiString(kEnvelopeUpName));
  time.field().setRestTooltip(uiString(kEnvelopeFieldTooltip));
  time.field().setTitle(uiString(kEnvelopeFieldName));
  time.onValueChange = [this](int value) { this->store.setSynthTime(value); };

  brightness.stepper().setDecrementTooltip(uiString(kToneDownTooltip));
  brightness.stepper().setIncrementTooltip(uiString(kToneUpTooltip));
  brightness.stepper().decrementButton().setTitle(uiString(kToneDownName));
  brightness.stepper().incrementButton().setTitle(uiString(kToneUpName));
  brightness.field().setRestTooltip(uiString(kToneFieldTooltip));
  brightness.field().setTitle(uiString(kToneFieldName));
  brightness.onValueChange = [this](int value) { this->store.setSynthTone(value); };

  output.setTooltip(uiString(kAudioOutputTooltip));
  output.setAccessibleName(uiString(kAudioOutputName));
  output.setKeepsCase(true);
  output.onChange = [this](int index) {
    // Maps the entry back through the same device list its entries were built from. showOutputs
    // then reselects from chosenOutput, so the selector reflects the choice that was recorded.
    this->outputs.chooseOutput(outputDeviceAtEntry(devices, index));
    showOutputs();
  };

  // Every child is added hidden first; only the synth controls are made visible here, and the
  // output pair follows offersChoice.
  for (juce::Component* child : std::initializer_list<juce::Component*>{
           &timeLabel, &time, &toneLabel, &brightness, &outputLabel, &output})
    addChildComponent(child);
  for (juce::Component* child :
       std::initializer_list<juce::Component*>{&timeLabel, &time, &toneLabel, &brightness})
    child->setVisible(true);
  outputLabel.setVisible(outputs.offersChoice());
  output.setVisible(outputs.offersChoice());
  show(store.state());
  showOutputs();
}

void AudioPanel::refreshOutputs() {
  // The listing arrives later through a callback, so the SafePointer lets the callback do nothing
  // if the panel has been deleted by then.
  juce::Component::SafePointer<AudioPanel> self(this);
  outputs.listOutputs([self](AudioOutputChoices::DeviceList listed) {
    if (self == nullptr) return;
    self->devices = std::move(listed);
    self->showOutputs();
  });
}

void AudioPanel::showOutputs() {
  const SelectorEntries entries = outputDeviceEntries(devices, outputs.chosenOutput());
  std::vector<juce::String> items;
  for (const std::string& label : entries.labels) items.push_back(uiString(label));
  // The items are replaced only when their labels differ, which leaves an unchanged list alone.
  if (items != output.items()) output.setItems(std::move(items));
  output.setSelectedIndex(entries.selected);
}

void AudioPanel::show(const WorkbenchState& state) {
  time.setValue(state.synthTime);
  brightness.setValue(state.synthTone);
}

int AudioPanel::idealWidth() const {
  const int synth = timeLabel.idealWidth() + kLabelGap + Stepper::kDefaultWidth + kGap +
                    toneLabel.idealWidth() + kLabelGap + Stepper::kDefaultWidth;
  // The output label and selector add to the width only while they are shown.
  if (!output.isVisible()) return synth;
  return synth + kGap + outputLabel.idealWidth() + kLabelGap + kOutputWidth;
}

void AudioPanel::resized() {
  auto area = getLocalBounds();
  auto take = [&](juce::Component& child, int width, int gapAfter) {
    child.setBounds(area.removeFromLeft(width).withSizeKeepingCentre(width, kControlHeight));
    area.removeFromLeft(gapAfter);
  };
  take(timeLabel, timeLabel.idealWidth(), kLabelGap);
  take(time, Stepper::kDefaultWidth, kGap);
  take(toneLabel, toneLabel.idealWidth(), kLabelGap);
  take(brightness, Stepper::kDefaultWidth, kGap);
  if (!output.isVisible()) return;
  take(outputLabel, outputLabel.idealWidth(), kLabelGap);
  // No gap follows the last control.
  take(output, kOutputWidth, 0);
}

}  // namespace zandiro
