#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

#include "ui/kit/theme.h"

namespace zandiro {

// Covers the whole window, above everything, until the interface has painted;
// then fades out. Drawn in its own two colours, so it needs neither the
// palette nor the font.
class BootScreen : public juce::Component, private juce::Timer {
 public:
  static constexpr int kFramesBeforeFade = 2;
  static constexpr double kFadeSeconds = 0.18;
  static constexpr float kLockupWidthShare = 0.22f;
  static constexpr float kLockupMinWidth = 140;
  static constexpr float kLockupMaxWidth = 240;
  // Raises the lockup: the centring area leaves this share of the height below it.
  static constexpr float kOpticalBottomPadding = 0.08f;

  using Clock = std::function<double()>;  // seconds

  BootScreen(Theme theme, bool reducedMotion, Clock clock = defaultClock);
  ~BootScreen() override;

  // Counts the window's display frames from now; the fade starts at the
  // second one.
  void dismissAfterDisplayFrames();
  // One display frame has been shown.
  void displayFrame();
  // Moves the fade to the clock's time; called on every timer tick.
  void advanceFade();

  bool isFading() const { return fadeStart >= 0 && !gone; }
  bool isGone() const { return gone; }
  // Called once, when the boot screen has gone away; its owner removes it.
  std::function<void()> onGone;

  // Where the lockup stands in a window of this size.
  static juce::Rectangle<float> lockupBounds(juce::Rectangle<float> window);

  void paint(juce::Graphics& g) override;
  bool hitTest(int x, int y) override;

 private:
  void timerCallback() override;
  void startFade();
  void finish();
  static double defaultClock();

  Theme theme;
  bool reducedMotion;
  Clock clock;
  int framesToWait = -1;  // none counted yet
  double fadeStart = -1;
  bool gone = false;
  std::unique_ptr<juce::VBlankAttachment> frames;
};

}  // namespace zandiro
