// Renders the main window without a display, to PNG files: the boot screen,
// the whole window in both themes, the Undo button's tooltip, a warning on the
// status line and the error screen, the bottom row at twice its size (with the
// file bar idle, Reset armed, the share check mark and a WAV render), the help
// drawer (chapters closed and open, a parameter reference group open, a
// search, no matches), and the header, transport bar (with each settings
// panel), timeline, inspector and keyboard bar in their states.
// Usage: zandiro-screenshots [folder]   (default build/screenshots)

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

#include "host/application_menu.h"
#include "host/main_window.h"
#include "host/workbench.h"
#include "host/workbench_interface.h"
#include "midi/memory_midi_backend.h"
#include "state/memory_key_value_store.h"
#include "ui/file_bar/file_bar_screenshots.h"
#include "ui/frame/frame.h"
#include "ui/frame/window_content.h"
#include "ui/header/header_screenshots.h"
#include "ui/help/help_screenshots.h"
#include "ui/inspector/inspector_screenshots.h"
#include "ui/kit/theme_look_and_feel.h"
#include "ui/timeline/timeline_screenshots.h"

namespace zandiro {
namespace {

bool savePng(juce::Component& component, const juce::File& file, float scale = 1.0f) {
  const auto image = component.createComponentSnapshot(component.getLocalBounds(), true, scale);
  file.deleteFile();
  juce::FileOutputStream out(file);
  juce::PNGImageFormat png;
  const bool written = out.openedOk() && png.writeImageToStream(image, out);
  std::cout << (written ? "wrote " : "could not write ") << file.getFullPathName() << "\n";
  return written;
}

bool renderTheme(Theme theme, const juce::File& folder) {
  const juce::String name(themeName(theme).data());
  MemoryKeyValueStore storage;
  (void)storeTheme(storage, theme);
  ThemeLookAndFeel lookAndFeel(loadStoredTheme(storage));
  juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);

  bool ok = true;
  {
    ApplicationMenu menu({});
    MainWindow window(menu, false);
    WindowContent content(theme, true, [] {});
    window.setContentNonOwned(&content, false);
    ok &= savePng(window, folder.getChildFile("boot-" + name + ".png"));

    Workbench workbench(
        storage, nullptr,
        {.midiBackend = std::make_shared<MemoryMidiBackend>(), .reducedMotion = true});
    auto built = std::make_unique<WorkbenchInterface>(workbench);
    auto& interface = *built;
    auto& bottomRow = interface.frame().bottomRow();
    content.guard().setContent(std::move(built));
    workbench.restoreSession("");
    if (auto* boot = content.bootScreen()) {
      boot->dismissAfterDisplayFrames();
      boot->displayFrame();
      boot->displayFrame();
    }
    ok &= savePng(window, folder.getChildFile("main-" + name + ".png"));

    // A change to undo, and the Undo button's tooltip over it.
    workbench.store().regenerate();
    interface.tooltips().showFor(bottomRow.undoButton());
    ok &= savePng(window, folder.getChildFile("tooltip-undo-" + name + ".png"));
    interface.tooltips().dismiss();
    // The bottom row's small icons, twice the size.
    ok &= savePng(bottomRow, folder.getChildFile("bottom-row-" + name + ".png"), 2.0f);

    workbench.store().setMidiError(std::string("MIDI output port \"IAC Bus 1\" disappeared"));
    ok &= savePng(window, folder.getChildFile("warning-" + name + ".png"));
    ok &= savePng(bottomRow, folder.getChildFile("bottom-row-warning-" + name + ".png"), 2.0f);

    content.guard().showFailure(
        "std::out_of_range: vector::_M_range_check: __n (which is 7) >= "
        "this->size() (which is 4)");
    ok &= savePng(window, folder.getChildFile("error-" + name + ".png"));
    content.guard().clear();
  }
  juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
  return ok;
}

bool renderRegions(const juce::File& folder) {
  MemoryKeyValueStore storage;
  Workbench workbench(
      storage, nullptr,
      {.midiBackend = std::make_shared<MemoryMidiBackend>(), .reducedMotion = true});
  auto services = workbench.uiServices();
  writeHeaderScreenshots(services, folder);
  writeTimelineScreenshots(services, folder);
  writeInspectorScreenshots(services, folder);
  const bool fileBar = writeFileBarScreenshots(folder);
  const bool help = writeHelpScreenshots(folder);
  std::cout << "wrote the header, transport bar, timeline, inspector, keyboard bar, file bar and "
               "help drawer states to "
            << folder.getFullPathName() << "\n";
  return fileBar && help;
}

}  // namespace
}  // namespace zandiro

int main(int argc, char** argv) {
  juce::ScopedJuceInitialiser_GUI gui;
  const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile(
      argc > 1 ? argv[1] : "build/screenshots");
  if (!folder.createDirectory()) {
    std::cerr << "cannot create " << folder.getFullPathName() << "\n";
    return 1;
  }
  bool ok = true;
  for (auto theme : {zandiro::Theme::Light, zandiro::Theme::Dark})
    ok &= zandiro::renderTheme(theme, folder);
  ok &= zandiro::renderRegions(folder);
  return ok ? 0 : 1;
}
