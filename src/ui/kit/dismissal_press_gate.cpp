#include "ui/kit/dismissal_press_gate.h"

#include "ui/kit/floating_layers.h"

namespace zandiro {

DismissalPressGate::DismissalPressGate(DismissalRegistry& dismissals) : registry(dismissals) {
  markAsTopmostGate(*this);
  setWantsKeyboardFocus(false);
  setMouseClickGrabsKeyboardFocus(false);
  setAccessible(false);
}

void DismissalPressGate::parentHierarchyChanged() { coverParent(); }
void DismissalPressGate::parentSizeChanged() { coverParent(); }

void DismissalPressGate::coverParent() {
  if (auto* parent = getParentComponent()) setBounds(parent->getLocalBounds());
}

juce::Component* DismissalPressGate::componentBelow(juce::Point<int> localPosition) {
  auto* parent = getParentComponent();
  if (parent == nullptr) return nullptr;
  const juce::ScopedValueSetter<bool> through(lookingThrough, true);
  return parent->getComponentAt(parent->getLocalPoint(this, localPosition));
}

bool DismissalPressGate::hitTest(int x, int y) {
  if (lookingThrough) return false;
  const auto modifiers = juce::ModifierKeys::currentModifiers;
  if (!modifiers.isAnyMouseButtonDown()) {
    examinedOnce = false;
    swallowing = false;
    return false;
  }
  auto& desktop = juce::Desktop::getInstance();
  // While a press is under way its first answer stands.
  if (desktop.getNumDraggingMouseSources() > 0) return swallowing;
  // A press about to be delivered: the click counter moves on right after, so
  // the same count means the same press asked twice.
  const int click = desktop.getMouseButtonClickCounter();
  if (examinedOnce && click == examinedClick) return swallowing;
  examinedOnce = true;
  examinedClick = click;

  const juce::Point<int> position(x, y);
  auto* below = componentBelow(position);
  const bool modified =
      modifiers.isShiftDown() || modifiers.isCommandDown() || modifiers.isCtrlDown();
  swallowing = registry.examinePress(localPointToGlobal(position), below, modified).swallow;
  return swallowing;
}

}  // namespace zandiro
