#include "host/workbench_interface.h"

#include "ui/kit/floating_layers.h"

namespace zandiro {

WorkbenchInterface::WorkbenchInterface(Workbench& workbench)
    : workbench(workbench),
      theFrame(std::make_unique<Frame>(workbench.frameServices())),
      tooltipLayer(workbench.uiServices().reducedMotion),
      gate(workbench.dismissals()),
      keys(KeyboardBridge::Services{
          .store = workbench.store(),
          .commands = workbench.commands(),
          .playback = workbench.playback(),
          .audition = workbench.audition(),
          .loop = workbench.interfaceLoop(),
          .notifications = workbench.notifications(),
          .dismissals = workbench.dismissals(),
      }),
      collapse(workbench.store(), workbench.dismissals(),
               [this](juce::Component* pressed) { return isSelectionSafeArea(pressed); }) {
  addAndMakeVisible(*theFrame);
}

WorkbenchInterface::~WorkbenchInterface() { detachFromWindow(); }

bool WorkbenchInterface::isSelectionSafeArea(juce::Component* pressed) const {
  if (pressed == nullptr) return false;
  auto& keyboardBar = theFrame->region(Region::KeyboardBar);
  return &keyboardBar == pressed || keyboardBar.isParentOf(pressed);
}

void WorkbenchInterface::resized() { theFrame->setBounds(getLocalBounds()); }

void WorkbenchInterface::parentHierarchyChanged() {
  auto* top = getParentComponent() != nullptr ? getTopLevelComponent() : nullptr;
  if (top == window.getComponent()) return;
  detachFromWindow();
  if (top != nullptr) {
    window = top;
    attachToWindow();
  }
}

void WorkbenchInterface::attachToWindow() {
  // Key listeners hear a key newest first: the tooltip layer, which only
  // watches for Escape, before the keyboard map, which may consume it.
  window->addKeyListener(&keys);
  addToFloatingLayer(*this, tooltipLayer, FloatingLayer::Tooltips);
  window->addAndMakeVisible(gate);
  markAsTopmostGate(gate);
}

void WorkbenchInterface::detachFromWindow() {
  if (auto* top = window.getComponent()) {
    top->removeKeyListener(&keys);
    top->removeChildComponent(&gate);
    top->removeChildComponent(&tooltipLayer);
  }
  window = nullptr;
}

}  // namespace zandiro
