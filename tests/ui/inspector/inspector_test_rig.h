#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/voicing.h"
#include "ui/header/header_test_rig.h"
#include "ui/inspector/inspector.h"
#include "ui/keyboard/keyboard_bar.h"
#include "ui/kit/kit_button.h"
#include "ui/kit/theme_look_and_feel.h"
#include "ui/screen_window.h"

namespace zandiro::inspector_test {

// Collects the diagnostic log while it lives.
class LogCapture : public juce::Logger {
 public:
  LogCapture() { juce::Logger::setCurrentLogger(this); }
  ~LogCapture() override { juce::Logger::setCurrentLogger(nullptr); }
  void logMessage(const juce::String& message) override { lines.push_back(message.toStdString()); }
  std::vector<std::string> lines;
};

// The inspector and the keyboard bar in a window-sized component over a whole
// workbench, in the light theme, with no user voicing presets.
class InspectorRig : public header_test::WorkbenchRig {
 protected:
  static constexpr int kWidth = 1152;

  InspectorRig() {
    root.setLookAndFeel(&look);
    root.setSize(kWidth, 400);
    root.addAndMakeVisible(inspector);
    root.addAndMakeVisible(bar);
    layOut();
  }
  ~InspectorRig() override {
    screenWindow.reset();
    root.setLookAndFeel(nullptr);
  }

  // Puts the window-sized component on a headless screen, for the tests that
  // compare what was repainted with a fresh paint.
  ui_test::ScreenWindow& onScreen() {
    screenWindow = std::make_unique<ui_test::ScreenWindow>(kWidth, root.getHeight(), look);
    screenWindow->addAndMakeVisible(root);
    screenWindow->flush();
    return *screenWindow;
  }
  // Lets the buttons finish easing their colours (they do on the wall
  // clock), then compares the screen with a fresh paint.
  ::testing::AssertionResult screenIsCurrent(const std::string& step) {
    screenWindow->runMessagesFor(2.0 * KitButton::kColourTransitionMs / 1000);
    return screenWindow->screenMatchesFreshPaint(step);
  }

  void layOut() {
    inspector.setBounds(20, 10, kWidth - 40, inspector.preferredHeight());
    bar.setBounds(20, 300, kWidth - 40, bar.preferredHeight());
  }

  // A press somewhere in the window as the window's press gate sees it.
  PressOutcome pressOn(juce::Component& pressed) {
    const auto centre = pressed.localPointToGlobal(pressed.getLocalBounds().getCentre());
    return workbench.dismissals().examinePress(centre, &pressed, false);
  }

  ThemeLookAndFeel look{Theme::Light};
  juce::Component root;
  Inspector inspector{services};
  KeyboardBar bar{services};
  std::unique_ptr<ui_test::ScreenWindow> screenWindow;
};

}  // namespace zandiro::inspector_test
