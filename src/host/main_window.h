#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "host/application_menu.h"

namespace zandiro {

// The one main window: "Zandiro", 1152 × 800 and at least 1024 × 640,
// centred, with the application menu along its top. It starts hidden, dark
// (#0F172A) until its content paints, and is shown once by reveal().
class MainWindow : public juce::DocumentWindow {
 public:
  static constexpr int kWidth = 1152;
  static constexpr int kHeight = 800;
  static constexpr int kMinWidth = 1024;
  static constexpr int kMinHeight = 640;

  // `onDesktop` false keeps the window off the screen, for rendering it headless.
  MainWindow(ApplicationMenu& menu, bool onDesktop = true);
  ~MainWindow() override;

  // Shows the window and gives it the focus, the first time only.
  void reveal();
  bool isRevealed() const { return revealed; }

  void closeButtonPressed() override;
  bool keyPressed(const juce::KeyPress& key) override;

 private:
  ApplicationMenu& menu;
  bool revealed = false;
};

}  // namespace zandiro
