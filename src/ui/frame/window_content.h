#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include "ui/frame/boot_screen.h"
#include "ui/frame/error_guard.h"

namespace zandiro {

// Everything inside the main window: the guarded interface, and above it
// the boot screen until that has faded.
class WindowContent : public juce::Component {
 public:
  WindowContent(Theme bootTheme, bool reducedMotion, std::function<void()> resetSession);

  ErrorGuard& guard() { return errorGuard; }
  // None once it has faded out.
  BootScreen* bootScreen() { return boot.get(); }

  // Called once, when the window paints for the first time.
  std::function<void()> onFirstPaint;

  void paint(juce::Graphics& g) override;
  void paintOverChildren(juce::Graphics& g) override;
  void resized() override;

 private:
  ErrorGuard errorGuard;
  std::unique_ptr<BootScreen> boot;
  bool painted = false;
};

}  // namespace zandiro
