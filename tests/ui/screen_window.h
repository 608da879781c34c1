#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <string>

namespace zandiro::ui_test {

// A window on a desktop without a display. Its peer records the areas the
// component tree asks to have repainted, and a persistent image stands in for
// the screen: flush() paints only those areas into it, clipped, as a real
// window does. Comparing that screen with a fresh full paint of the same
// state finds every change whose repaint area was too small.
//
// Being on a desktop makes the content "showing", so moves, size changes and
// visibility changes report their areas as they do in the running
// application, and animations run (the caller ticks their clock).
class ScreenWindow : public juce::Component {
 public:
  ScreenWindow(int width, int height, juce::LookAndFeel& look);
  ~ScreenWindow() override;

  // Paints the areas reported since the last flush into the screen image.
  void flush();
  // The reported areas not yet flushed.
  const juce::RectangleList<int>& pendingAreas() const { return dirty; }
  const juce::Image& screen() const { return screenImage; }
  // The whole window painted afresh into a new image.
  juce::Image paintAfresh();

  // Flushes, then compares the screen with a fresh paint, pixel by pixel (a
  // level or two of smoothing apart where a repaint area's edge cut an
  // outline, which the renderer draws that way). On a difference the
  // message names the pixels that differ and where; with ZANDIRO_REPAINT_SHOTS
  // set to a folder both images are written there, named after `step`.
  ::testing::AssertionResult screenMatchesFreshPaint(const std::string& step);

  // The same after now and after each of `frames` calls of `nextFrame`,
  // which moves the clock of the content's animations on by one frame. All
  // frames run whatever happens; the first difference is the one reported.
  ::testing::AssertionResult screenMatchesThroughFrames(const std::string& step, int frames,
                                                        const std::function<void()>& nextFrame);

  // Delivers the window system's messages for `seconds` of real time: what
  // the platform would deliver between two events (a pointer re-checked
  // after the components under it moved, the timers of controls that ease
  // their colours on the wall clock).
  void runMessagesFor(double seconds);

  // The pointer, through the same path the platform's events take: enter and
  // exit, hover, presses, drags, releases and double-clicks reach the
  // components under it. Positions are in window coordinates.
  void moveMouse(juce::Point<int> position, juce::ModifierKeys mods = {});
  void pressMouse(juce::Point<int> position, juce::ModifierKeys mods = {});
  void releaseMouse(juce::Point<int> position, juce::ModifierKeys mods = {});
  // Press and release at one point; `mods` adds Shift, Control and the like.
  void clickAt(juce::Point<int> position, juce::ModifierKeys mods = {});
  // The centre of a component in window coordinates.
  juce::Point<int> centreOf(juce::Component& component) const;

  void paint(juce::Graphics& g) override;

 protected:
  juce::ComponentPeer* createNewPeer(int styleFlags, void* nativeWindow) override;

 private:
  class RecordingPeer;
  void sendMouse(juce::Point<int> position, juce::ModifierKeys mods);

  juce::RectangleList<int> dirty;
  juce::Image screenImage;
  juce::int64 mouseTime = 1000;
};

}  // namespace zandiro::ui_test
