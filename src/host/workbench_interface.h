#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "host/keyboard_bridge.h"
#include "host/workbench.h"
#include "ui/file_bar/file_bar.h"
#include "ui/frame/frame.h"
#include "ui/frame/multi_selection_collapse.h"
#include "ui/frame/ui_services.h"
#include "ui/header/header_bar.h"
#include "ui/header/transport_bar.h"
#include "ui/help/help_drawer.h"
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
// A .mid or .midi file dropped anywhere on it is imported, unless it is the
// file its own MIDI button is dragging out.
class WorkbenchInterface : public juce::Component, public juce::FileDragAndDropTarget {
 public:
  // `dialogs`: none for the platform's own. `midiDragOut`: how a drag on the
  // MIDI export button leaves the window; unset, it does not.
  explicit WorkbenchInterface(Workbench& workbench, std::shared_ptr<FileDialogs> dialogs = nullptr,
                              HelpLinks helpLinks = {}, MidiDragOut midiDragOut = {});
  ~WorkbenchInterface() override;

  Frame& frame() { return *theFrame; }
  HeaderBar& header() { return *headerBar; }
  TransportBar& transport() { return *transportBar; }
  Timeline& timeline() { return *chordTimeline; }
  Inspector& inspector() { return *chordInspector; }
  KeyboardBar& keyboardBar() { return *keyboardRegion; }
  FileBar& fileBar() { return *theFileBar; }
  HelpDrawer& helpDrawer() { return drawer; }
  TooltipLayer& tooltips() { return tooltipLayer; }
  KeyboardBridge& keyboard() { return keys; }

  void resized() override;
  void parentHierarchyChanged() override;

  bool isInterestedInFileDrag(const juce::StringArray& files) override;
  void filesDropped(const juce::StringArray& files, int x, int y) override;

 private:
  void buildRegions(std::shared_ptr<FileDialogs> dialogs, MidiDragOut midiDragOut);
  void attachToWindow();
  void detachFromWindow();
  bool isSelectionSafeArea(juce::Component* pressed) const;
  bool isImportable(const juce::String& file) const;

  Workbench& workbench;
  UiServices services;
  std::unique_ptr<Frame> theFrame;
  // Owned by the frame's regions.
  HeaderBar* headerBar = nullptr;
  TransportBar* transportBar = nullptr;
  Timeline* chordTimeline = nullptr;
  Inspector* chordInspector = nullptr;
  KeyboardBar* keyboardRegion = nullptr;
  FileBar* theFileBar = nullptr;  // owned by the bottom row
  TooltipLayer tooltipLayer;
  HelpDrawer drawer;
  Notifications::Listener helpOpener;
  DismissalPressGate gate;
  KeyboardBridge keys;
  MultiSelectionCollapse collapse;
  juce::Component::SafePointer<juce::Component> window;  // where the keys are listened for
};

}  // namespace zandiro
