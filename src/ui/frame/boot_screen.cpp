/*
 * Covers the window with the product lockup in its boot colours until the interface has painted,
 * then fades out. dismissAfterDisplayFrames starts a VBlankAttachment; displayFrame counts
 * kFramesBeforeFade frames down and then calls startFade, which either finishes at once under
 * reduced motion or starts a timer whose advanceFade sets the alpha from the injected clock.
 * finish hides the screen and calls onGone once.
 */
#include "ui/frame/boot_screen.h"

#include <algorithm>

#include "ui/frame/product_lockup.h"

namespace zandiro {

namespace {
// About 60 ticks a second, so the 0.18-second fade takes roughly eleven ticks.
constexpr int kFadeTickMs = 16;
}

BootScreen::BootScreen(Theme theme, bool reducedMotion, Clock clock)
    : theme(theme), reducedMotion(reducedMotion), clock(std::move(clock)) {
  setOpaque(true);
  setAlwaysOnTop(true);
}

BootScreen::~BootScreen() { stopTimer(); }

double BootScreen::defaultClock() { return juce::Time::getMillisecondCounterHiRes() / 1000.0; }

void BootScreen::dismissAfterDisplayFrames() {
  // A second call does nothing while frames are being counted, during the fade or after the screen
  // is gone.
  if (framesToWait >= 0 || fadeStart >= 0 || gone) return;
  framesToWait = kFramesBeforeFade;
  frames = std::make_unique<juce::VBlankAttachment>(this, [this] { displayFrame(); });
}

void BootScreen::displayFrame() {
  if (framesToWait <= 0) return;
  if (--framesToWait == 0) {
    // Not reset here: the attachment is calling us.
    juce::MessageManager::callAsync([safe = SafePointer(this)] {
      // The SafePointer turns the call into nothing if the screen was deleted before it ran.
      if (safe != nullptr) safe->frames.reset();
    });
    startFade();
  }
}

void BootScreen::startFade() {
  if (reducedMotion) {
    finish();
    return;
  }
  fadeStart = clock();
  setOpaque(false);
  // From the start of the fade the pointer goes through to the window.
  setInterceptsMouseClicks(false, false);
  startTimer(kFadeTickMs);
}

void BootScreen::advanceFade() {
  // Ticks that come before the fade starts or after it finished change nothing.
  if (!isFading()) return;
  const double elapsed = clock() - fadeStart;
  if (elapsed >= kFadeSeconds) {
    finish();
    return;
  }
  // Ease-out: quick at first, settling at the end.
  const double t = elapsed / kFadeSeconds;
  // Worked: halfway through, t = 0.5 gives eased = 1 − 0.125 = 0.875, so the alpha is 0.125.
  const double eased = 1 - (1 - t) * (1 - t) * (1 - t);
  setAlpha(static_cast<float>(1 - eased));
}

void BootScreen::finish() {
  // Both the reduced-motion path and the fade's end reach this, so the guard keeps onGone to a
  // single call.
  if (gone) return;
  gone = true;
  stopTimer();
  setAlpha(0);
  setVisible(false);
  if (onGone) onGone();
}

void BootScreen::timerCallback() { advanceFade(); }

// Presses are caught only before the fade starts.
bool BootScreen::hitTest(int, int) { return fadeStart < 0 && !gone; }

juce::Rectangle<float> BootScreen::lockupBounds(juce::Rectangle<float> window) {
  // Worked: an 800-wide window gives 176; a 400-wide one gives 88, raised to 140; a 1200-wide one
  // gives 264, lowered to 240.
  const float width =
      std::clamp(window.getWidth() * kLockupWidthShare, kLockupMinWidth, kLockupMaxWidth);
  const float height = width * kLockupHeight / kLockupWidth;
  // For a 600-high window, 48 pixels come off the bottom, so the centre rises by 24.
  const auto centringArea = window.withTrimmedBottom(window.getHeight() * kOpticalBottomPadding);
  return juce::Rectangle<float>(width, height).withCentre(centringArea.getCentre());
}

void BootScreen::paint(juce::Graphics& g) {
  const auto& colours = bootColoursFor(theme);
  g.fillAll(colours.background);
  const auto lockup = lockupBounds(getLocalBounds().toFloat());
  drawProductLockup(g, lockup.getCentre(), lockup.getWidth(), colours.lockup);
}

}  // namespace zandiro
