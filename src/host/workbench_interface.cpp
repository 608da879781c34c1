/*
 * Lays out the whole interface over one workbench and ties it to whatever window holds it. The
 * constructor builds the frame from the workbench's services, and buildRegions fills the header,
 * transport, timeline, inspector and keyboard regions and the bottom row's file bar, keeping plain
 * pointers to what the frame owns. Whenever the component moves to another top-level window,
 * parentHierarchyChanged takes the key listener, tooltip layer, help drawer and press gate off the
 * old window and puts them onto the new one. File drops are checked against the file bar's
 * drag-out and handed to its controller.
 */
#include "host/workbench_interface.h"

#include "state/notification_names.h"
#include "ui/inspector/transform_rows_view.h"
#include "ui/kit/floating_layers.h"

namespace zandiro {

// The collapse asks isSelectionSafeArea whether a press leaves the selection alone; the key
// notation follows the operating system's name.
WorkbenchInterface::WorkbenchInterface(Workbench& workbench, std::shared_ptr<FileDialogs> dialogs,
                                       HelpLinks helpLinks, MidiDragOut midiDragOut)
    : workbench(workbench),
      services(workbench.uiServices()),
      theFrame(std::make_unique<Frame>(workbench.frameServices())),
      tooltipLayer(workbench.uiServices().reducedMotion),
      drawer(std::move(helpLinks),
             keyPlatformFor(juce::SystemStats::getOperatingSystemName().toStdString()),
             workbench.uiServices().reducedMotion),
      gate(workbench.dismissals()),
      keys(keyboardServicesOf(workbench)),
      collapse(workbench.store(), workbench.dismissals(),
               [this](juce::Component* pressed) { return isSelectionSafeArea(pressed); }) {
  // Runs once the frame exists, since every region is placed into it.
  buildRegions(std::move(dialogs), std::move(midiDragOut));
  addAndMakeVisible(*theFrame);
  // The keyboard bridge gets the drawer as a modal layer only while the drawer is open.
  keys.setModalLayer([this]() -> juce::Component* { return drawer.isOpen() ? &drawer : nullptr; });
  // A request for help opens the drawer only once it sits on a window; before the interface is
  // attached, the request is ignored.
  helpOpener = workbench.notifications().listen(std::string(kOpenHelpNotification), [this] {
    if (drawer.getParentComponent() != nullptr) drawer.open();
  });
}

void WorkbenchInterface::buildRegions(std::shared_ptr<FileDialogs> dialogs,
                                      MidiDragOut midiDragOut) {
  // Each region's pointer is kept before ownership moves into the frame, and its height is set
  // from its preferred height before its content.
  auto header = std::make_unique<HeaderBar>(services);
  headerBar = header.get();
  theFrame->setRegionHeight(Region::Header, header->preferredHeight());
  theFrame->setRegionContent(Region::Header, std::move(header));

  auto transport = std::make_unique<TransportBar>(services);
  transportBar = transport.get();
  // The transport and the inspector pass on every change of their preferred height to the frame.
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
  // The timeline gets the inspector region as the safe region for its menus.
  chordTimeline->setMenuSafeRegion(&theFrame->region(Region::Inspector));

  auto keyboardBar = std::make_unique<KeyboardBar>(services);
  keyboardRegion = keyboardBar.get();
  theFrame->setRegionHeight(Region::KeyboardBar, keyboardBar->preferredHeight());
  theFrame->setRegionContent(Region::KeyboardBar, std::move(keyboardBar));

  auto fileBar = std::make_unique<FileBar>(
      FileBarServices{
          .store = workbench.store(),
          .loop = workbench.interfaceLoop(),
          .clipboard = workbench.clipboard(),
          .dialogs = dialogs ? std::move(dialogs) : std::make_shared<NativeFileDialogs>(),
          .sampleRate = [&engine = workbench.soundEngine()] { return engine.sampleRate(); },
          .dragOut = std::move(midiDragOut),
      },
      workbench.notifications());
  theFileBar = fileBar.get();
  theFrame->bottomRow().setFileBar(std::move(fileBar));
}

bool WorkbenchInterface::isImportable(const juce::String& file) const {
  const std::filesystem::path path(file.toStdString());
  // Rejects the file the file bar is dragging out, so a drag that ends on this window does not
  // import its own export.
  return isMidiFileName(path) && !theFileBar->controller().isDraggedOutFile(path);
}

bool WorkbenchInterface::isInterestedInFileDrag(const juce::StringArray& files) {
  for (const auto& file : files)
    if (isImportable(file)) return true;
  return false;
}

// Only the first importable file is taken: for "a.txt", "b.mid", "c.mid", only "b.mid" is
// imported.
void WorkbenchInterface::filesDropped(const juce::StringArray& files, int, int) {
  for (const auto& file : files)
    if (isImportable(file)) {
      theFileBar->controller().importFile(file.toStdString());
      return;
    }
}

// Takes the floating pieces and the key listener off the window before the members they point to
// go.
WorkbenchInterface::~WorkbenchInterface() { detachFromWindow(); }

bool WorkbenchInterface::isSelectionSafeArea(juce::Component* pressed) const {
  if (pressed == nullptr) return false;
  // Presses inside the timeline's own safe areas, or on the keyboard bar region or anything inside
  // it, keep the selection.
  if (chordTimeline != nullptr && chordTimeline->isSelectionSafeArea(pressed)) return true;
  auto& keyboardBar = theFrame->region(Region::KeyboardBar);
  return &keyboardBar == pressed || keyboardBar.isParentOf(pressed);
}

void WorkbenchInterface::resized() { theFrame->setBounds(getLocalBounds()); }

void WorkbenchInterface::parentHierarchyChanged() {
  // Without a parent there is no window to attach to; staying on the same window changes nothing,
  // and moving to another detaches first.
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
  // Its layer is made visible with it; the drawer shows only once opened.
  addToFloatingLayer(*this, drawer, FloatingLayer::Drawer);
  // The drawer is sized to the window right after being added, though hidden until opened.
  drawer.setVisible(false);
  drawer.parentSizeChanged();
  // The gate is added last and marked topmost.
  window->addAndMakeVisible(gate);
  markAsTopmostGate(gate);
}

void WorkbenchInterface::detachFromWindow() {
  // A window already deleted leaves the safe pointer null, and the removals are skipped.
  if (auto* top = window.getComponent()) {
    top->removeKeyListener(&keys);
    top->removeChildComponent(&gate);
    top->removeChildComponent(&tooltipLayer);
    top->removeChildComponent(&drawer);
  }
  window = nullptr;
}

}  // namespace zandiro
