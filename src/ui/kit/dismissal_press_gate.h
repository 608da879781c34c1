#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/kit/dismissal_registry.h"

namespace zandiro {

// A transparent component covering its parent, above everything, that shows
// every press to the dismissal registry before any control receives it. JUCE
// asks for the component under the pointer (hitTest) when a press starts and
// before delivering it; the gate answers "not me" unless the registry says the
// click must be swallowed, in which case the gate takes the press and its
// release and does nothing with them.
class DismissalPressGate : public juce::Component {
 public:
  explicit DismissalPressGate(DismissalRegistry& registry);

  bool hitTest(int x, int y) override;
  void parentHierarchyChanged() override;
  void parentSizeChanged() override;

  // The press that would reach the window at `localPosition`, ignoring the gate.
  juce::Component* componentBelow(juce::Point<int> localPosition);

 private:
  void coverParent();

  DismissalRegistry& registry;
  bool lookingThrough = false;
  bool examinedOnce = false;
  int examinedClick = 0;
  bool swallowing = false;
};

}  // namespace zandiro
