/*
 * Lays out the length stepper and the lock button side by side. The stepper shows the selection's
 * total length in the middle, and the lock sits flush against the stepper's right edge.
 */
#include "ui/inspector/length_controls.h"

namespace zandiro {

LengthControls::LengthControls()
    : value({.size = Stepper::kValueTextSize,
             .weight = FontWeight::Bold,
             .colour = &Palette::fg,
             .justification = juce::Justification::centred}),
      lock(ExtraIcon::Ruler, kLockIconSize) {
  // The bold, centred total label becomes the stepper's middle content.
  lengths.setValueComponent(&value);
  lengths.decrementButton().setTitle("Shorten Duration");
  lengths.incrementButton().setTitle("Lengthen Duration");
  addAndMakeVisible(lengths);
  addAndMakeVisible(lock);
}

void LengthControls::resized() {
  auto area = getLocalBounds();
  // The stepper takes the first 112 px. The lock starts at x = 111 and is 28 px wide, so together
  // they end at 139 px, matching idealWidth().
  lengths.setBounds(area.removeFromLeft(kStepperWidth));
  // The lock shares the stepper's right border.
  lock.setBounds(area.withX(lengths.getRight() - 1).withWidth(kLockWidth));
}

}  // namespace zandiro
