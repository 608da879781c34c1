#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "host/keyboard_bridge.h"
#include "host/workbench.h"
#include "ui/frame/frame.h"
#include "ui/frame/multi_selection_collapse.h"
#include "ui/frame/ui_services.h"
#include "ui/header/header_bar.h"
#include "ui/header/transport_bar.h"
#include "ui/inspector/inspector.h"
#include "ui/keyboard/keyboard_bar.h"
#include "ui/kit/dismissal_press_gate.h"
#include "ui/timeline/timeline.h"
#include "ui/tooltip/tooltip_layer.h"

namespace zandiro {

// The whole interface over one workbench: the frame with its regions, and
// the window-wide pieces that serve them — the press gate of the dismissal
// registry, the tooltip layer, the keyboard and the multi-selection collapse.
// Floating pieces go onto the window's top-level component once the
// interface is inside a window.
class WorkbenchInterface : public juce::Component {
 public:
  explicit WorkbenchInterface(Workbench& workbench);
  ~WorkbenchInterface() override;

  Frame& frame() { return *theFrame; }
  HeaderBar& header() { return *headerBar; }
  TransportBar& transport() { return *transportBar; }
  Timeline& timeline() { return *chordTimeline; }
  Inspector& inspector() { return *chordInspector; }
  KeyboardBar& keyboardBar() { return *keyboardRegion; }
  TooltipLayer& tooltips() { return tooltipLayer; }
  KeyboardBridge& keyboard() { return keys; }

  void resized() override;
  void parentHierarchyChanged() override;

 private:
  void buildRegions();
  void attachToWindow();
  void detachFromWindow();
  bool isSelectionSafeArea(juce::Component* pressed) const;

  Workbench& workbench;
  UiServices services;
  std::unique_ptr<Frame> theFrame;
  // Owned by the frame's regions.
  HeaderBar* headerBar = nullptr;
  TransportBar* transportBar = nullptr;
  Timeline* chordTimeline = nullptr;
  Inspector* chordInspector = nullptr;
  KeyboardBar* keyboardRegion = nullptr;
  TooltipLayer tooltipLayer;
  DismissalPressGate gate;
  KeyboardBridge keys;
  MultiSelectionCollapse collapse;
  juce::Component::SafePointer<juce::Component> window;  // where the keys are listened for
};

}  // namespace zandiro
