#include "host/workbench_interface.h"

#include "ui/kit/floating_layers.h"
#include "ui/inspector/transform_rows_view.h"

namespace zandiro {

WorkbenchInterface::WorkbenchInterface(Workbench& workbench)
    : workbench(workbench),
      services(workbench.uiServices()),
      theFrame(std::make_unique<Frame>(workbench.frameServices())),
      tooltipLayer(workbench.uiServices().reducedMotion),
      gate(workbench.dismissals()),
      keys(keyboardServicesOf(workbench)),
      collapse(workbench.store(), workbench.dismissals(),
               [this](juce::Component* pressed) { return isSelectionSafeArea(pressed); }) {
  buildRegions();
  addAndMakeVisible(*theFrame);
}

void WorkbenchInterface::buildRegions() {
  auto header = std::make_unique<HeaderBar>(services);
  headerBar = header.get();
  theFrame->setRegionHeight(Region::Header, header->preferredHeight());
  theFrame->setRegionContent(Region::Header, std::move(header));

  auto transport = std::make_unique<TransportBar>(services);
  transportBar = transport.get();
  transport->onPreferredHeightChanged = [this] {
    theFrame->setRegionHeight(Region::Transport, transportBar->preferredHeight());
  };
  theFrame->setRegionHeight(Region::Transport, transport->preferredHeight());
  theFrame->setRegionContent(Region::Transport, std::move(transport));

  auto timeline = std::make_unique<Timeline>(services);
  chordTimeline = timeline.get();
  theFrame->setRegionHeight(Region::Timeline, timeline->preferredHeight());
  theFrame->setRegionContent(Region::Timeline, std::move(timeline));
  // The row scrolls out under the window's margins and the gaps around it.
  theFrame->setRegionBoundsRule(Region::Timeline, [this](juce::Rectangle<int> region, int width) {
    chordTimeline->setSideMargin(outerMargin(width));
    return Timeline::boundsForRegion(region, width);
  });

  auto inspector = std::make_unique<Inspector>(services);
  chordInspector = inspector.get();
  inspector->setTransformRows(
      std::make_unique<TransformRowsView>(services.store, services.dismissals));
  inspector->onPreferredHeightChanged = [this] {
    theFrame->setRegionHeight(Region::Inspector, chordInspector->preferredHeight());
  };
  theFrame->setRegionHeight(Region::Inspector, inspector->preferredHeight());
  theFrame->setRegionContent(Region::Inspector, std::move(inspector));
  chordTimeline->setMenuSafeRegion(&theFrame->region(Region::Inspector));

  auto keyboardBar = std::make_unique<KeyboardBar>(services);
  keyboardRegion = keyboardBar.get();
  theFrame->setRegionHeight(Region::KeyboardBar, keyboardBar->preferredHeight());
  theFrame->setRegionContent(Region::KeyboardBar, std::move(keyboardBar));
}

WorkbenchInterface::~WorkbenchInterface() { detachFromWindow(); }

bool WorkbenchInterface::isSelectionSafeArea(juce::Component* pressed) const {
  if (pressed == nullptr) return false;
  if (chordTimeline != nullptr && chordTimeline->isSelectionSafeArea(pressed)) return true;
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
