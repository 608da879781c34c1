/*
 * Supplies the two components of rectangle selection: a strip that forwards left-button press,
 * drag and release to the owner's callbacks, and the translucent dashed rectangle drawn while
 * selecting. The strip records at press whether the left button started the gesture, forwards
 * later drags and the release only for such a gesture, and clears the flag on release.
 */
#include "ui/timeline/selection_strip.h"

#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

SelectionStrip::SelectionStrip(Callbacks callbacks) : callbacks(std::move(callbacks)) {
  setMouseCursor(juce::MouseCursor::CrosshairCursor);
}

void SelectionStrip::mouseDown(const juce::MouseEvent& event) {
  // A press with another button leaves `active` false, so the drags and release that follow are
  // ignored.
  active = event.mods.isLeftButtonDown();
  if (active && callbacks.pressed) callbacks.pressed(event);
}

void SelectionStrip::mouseDrag(const juce::MouseEvent& event) {
  if (active && callbacks.dragged) callbacks.dragged(event);
}

void SelectionStrip::mouseUp(const juce::MouseEvent& event) {
  if (!active) return;
  active = false;
  if (callbacks.released) callbacks.released(event);
}

SelectionMarquee::SelectionMarquee() { setInterceptsMouseClicks(false, false); }

void SelectionMarquee::paint(juce::Graphics& g) {
  const auto area = getLocalBounds().toFloat().reduced(0.75f);
  // A faint indigo wash at 8% alpha under the dashed outline, which takes the palette's ink.
  g.setColour(juce::Colour::fromFloatRGBA(99 / 255.0f, 102 / 255.0f, 241 / 255.0f, 0.08f));
  g.fillRoundedRectangle(area, 3);
  juce::Path outline;
  outline.addRoundedRectangle(area, 3);
  juce::Path dashed;
  const float dashes[] = {4, 3};
  juce::PathStrokeType(1.5f).createDashedStroke(dashed, outline, dashes, 2);
  g.setColour(paletteOf(*this).ink);
  g.fillPath(dashed);
}

}  // namespace zandiro
