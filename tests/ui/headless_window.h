#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce {
// JUCE's own step of its message loop: delivers one posted message.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
}  // namespace juce

namespace zandiro::ui_test {

// Delivers the messages posted so far, as the running program's message loop
// does between events: a button pressed from the keyboard clicks this way.
inline void deliverPostedMessages() {
  for (int i = 0; i < 1000 && juce::dispatchNextMessageOnSystemQueue(true); ++i) {
  }
}

// A window peer without a display: it draws nowhere, but it holds the
// keyboard focus and hands mouse and key events to its window the way a
// platform window does. With it a test drives focus and key routing exactly
// as the running program meets them: a press grabs (or does not grab) the
// focus, a key goes to the focused control first and then up to the window's
// key listeners.
class HeadlessPeer : public juce::ComponentPeer {
 public:
  HeadlessPeer(juce::Component& window, int styleFlags) : juce::ComponentPeer(window, styleFlags) {}

  void* getNativeHandle() const override { return nullptr; }
  void setVisible(bool) override {}
  void setTitle(const juce::String&) override {}
  void setBounds(const juce::Rectangle<int>& newBounds, bool) override { bounds = newBounds; }
  juce::Rectangle<int> getBounds() const override { return bounds; }
  juce::Point<float> localToGlobal(juce::Point<float> p) override {
    return p + bounds.getPosition().toFloat();
  }
  juce::Point<float> globalToLocal(juce::Point<float> p) override {
    return p - bounds.getPosition().toFloat();
  }
  using juce::ComponentPeer::globalToLocal;
  using juce::ComponentPeer::localToGlobal;
  void setMinimised(bool) override {}
  bool isMinimised() const override { return false; }
  void setFullScreen(bool) override {}
  bool isFullScreen() const override { return false; }
  void setIcon(const juce::Image&) override {}
  bool contains(juce::Point<int> p, bool) const override {
    return bounds.withZeroOrigin().contains(p);
  }
  OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
  juce::BorderSize<int> getFrameSize() const override { return {}; }
  bool setAlwaysOnTop(bool) override { return false; }
  void toFront(bool takeFocus) override {
    if (takeFocus) grabFocus();
  }
  void toBehind(juce::ComponentPeer*) override {}
  bool isFocused() const override { return focused; }
  void grabFocus() override { focused = true; }
  void textInputRequired(juce::Point<int>, juce::TextInputTarget&) override {}
  void repaint(const juce::Rectangle<int>&) override {}
  void performAnyPendingRepaintsNow() override {}
  void setAlpha(float) override {}
  juce::StringArray getAvailableRenderingEngines() override { return {"Software Renderer"}; }

 private:
  juce::Rectangle<int> bounds;
  bool focused = false;
};

// A top-level window on a HeadlessPeer, with the gestures a user makes on it.
class HeadlessWindow : public juce::Component {
 public:
  HeadlessWindow(int width, int height) {
    setSize(width, height);
    setOpaque(true);
    addToDesktop(0);
    setVisible(true);
    getPeer()->grabFocus();
  }
  ~HeadlessWindow() override { removeFromDesktop(); }

  void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::white); }

  // A left-button press and release over the middle of `target`.
  void click(juce::Component& target) {
    const auto at = getLocalPoint(&target, target.getLocalBounds().getCentre()).toFloat();
    mouse(at, juce::ModifierKeys::leftButtonModifier);
    mouse(at, {});
  }

  // A key press as the platform reports it: to the focused control first.
  bool press(int keyCode, juce::ModifierKeys modifiers = {}, juce::juce_wchar typed = 0) {
    const auto before = juce::ModifierKeys::currentModifiers;
    juce::ModifierKeys::currentModifiers = modifiers;
    const bool used = getPeer()->handleKeyPress(juce::KeyPress(keyCode, modifiers, typed));
    juce::ModifierKeys::currentModifiers = before;
    return used;
  }

  // Leaves `target` focused by a Tab and a Shift+Tab, as a user reaches it
  // from the keyboard; false when the keys lead elsewhere.
  bool focusFromKeyboard(juce::Component& target) {
    target.grabKeyboardFocus();
    press(juce::KeyPress::tabKey);
    press(juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier);
    return target.hasKeyboardFocus(false);
  }

 protected:
  juce::ComponentPeer* createNewPeer(int styleFlags, void*) override {
    return new HeadlessPeer(*this, styleFlags);
  }

 private:
  void mouse(juce::Point<float> at, juce::ModifierKeys buttons) {
    time += 1000;  // far apart: no two presses make a double-click
    getPeer()->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, at, buttons,
                                juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, time);
  }

  juce::int64 time = juce::Time::currentTimeMillis();
};

}  // namespace zandiro::ui_test
