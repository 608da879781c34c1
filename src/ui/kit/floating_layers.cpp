/*
 * Stacks floating components on a window's top-level component by a rank stored in a component
 * property: the layer's enum value, 100 for the press gate, and -1 for any unmarked child.
 * addToFloatingLayer tags the component and inserts it before the first child of a higher rank, so
 * children stay in ascending rank order. floatingLayerOf reads the tag back and rejects ranks
 * outside the enum, such as the gate's.
 */
#include "ui/kit/floating_layers.h"

namespace zandiro {

namespace {

const juce::Identifier kLayerProperty{"zandiroFloatingLayer"};
constexpr int kOrdinaryRank = -1;
constexpr int kGateRank = 100;

int rankOf(const juce::Component& component) {
  const auto& value = component.getProperties()[kLayerProperty];
  return value.isVoid() ? kOrdinaryRank : static_cast<int>(value);
}

}  // namespace

void addToFloatingLayer(juce::Component& anyComponentInWindow, juce::Component& floating,
                        FloatingLayer layer) {
  auto* top = anyComponentInWindow.getTopLevelComponent();
  const int rank = static_cast<int>(layer);
  floating.getProperties().set(kLayerProperty, rank);
  floating.setAlwaysOnTop(true);
  if (layer == FloatingLayer::Tooltips) floating.setInterceptsMouseClicks(false, false);
  // Taking it off first lets a component re-added to the same window land afresh at the top of its
  // layer, and keeps it out of the scan below.
  if (floating.getParentComponent() == top) top->removeChildComponent(&floating);

  // Above everything of its own layer and below, under anything of a higher one.
  int index = top->getNumChildComponents();
  for (int i = 0; i < top->getNumChildComponents(); ++i) {
    if (rankOf(*top->getChildComponent(i)) > rank) {
      index = i;
      break;
    }
  }
  top->addAndMakeVisible(floating, index);
}

std::optional<FloatingLayer> floatingLayerOf(const juce::Component& component) {
  const int rank = rankOf(component);
  if (rank < 0 || rank > static_cast<int>(FloatingLayer::Boot)) return std::nullopt;
  return static_cast<FloatingLayer>(rank);
}

void markAsTopmostGate(juce::Component& gate) {
  gate.getProperties().set(kLayerProperty, kGateRank);
  gate.setAlwaysOnTop(true);
}

}  // namespace zandiro
