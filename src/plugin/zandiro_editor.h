#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

#include "host/document_window.h"
#include "host/workbench_interface.h"
#include "ui/file_bar/drag_out_folder.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

class ZandiroProcessor;

// The plugin's window: the desktop main window's interface over the
// instance's workbench, at the desktop window's size and limits, resizable
// by the host.
class ZandiroEditor : public juce::AudioProcessorEditor {
 public:
  static constexpr int kWidth = 1152;
  static constexpr int kHeight = 800;
  static constexpr int kMinWidth = 1024;
  static constexpr int kMinHeight = 640;

  explicit ZandiroEditor(ZandiroProcessor& processor);
  ~ZandiroEditor() override;

  // The workbench is about to be replaced (a state from the host): the
  // interface over it goes first, and comes back over the new one.
  void dropInterface();
  void showInterface(Workbench& workbench);
  WorkbenchInterface* interface() { return content.get(); }

  void resized() override;
  void paint(juce::Graphics& g) override;
  void parentHierarchyChanged() override;

 private:
  ZandiroProcessor& owner;
  ThemeLookAndFeel lookAndFeel;
  DocumentWindows documents;  // the legal documents the help drawer opens
  // The MIDI files dragged into the host: they outlast an interface replaced
  // by a state from the host, and go with the editor.
  std::shared_ptr<DragOutFolder> dragOutFolder = std::make_shared<DragOutFolder>();
  std::unique_ptr<WorkbenchInterface> content;
  // The host-side component the editor sits in, which the floating layers join.
  juce::Component::SafePointer<juce::Component> themedTop;
};

}  // namespace zandiro
