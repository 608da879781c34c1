#include "host/keyboard_bridge.h"

#include <vector>

#include "host/key_translation.h"

namespace zandiro {

class KeyboardBridge::Playback : public PlaybackControl {
 public:
  Playback(PlaybackController& controller, ChordAudition& audition)
      : controller(controller), chordAudition(audition) {}
  void toggle() override { controller.toggle(); }
  void auditionNotes(std::vector<int> notes) override {
    chordAudition.auditionNotes(std::move(notes));
  }
  void stopAudition() override { chordAudition.stopAudition(); }

 private:
  PlaybackController& controller;
  ChordAudition& chordAudition;
};

class KeyboardBridge::Timers : public TimerService {
 public:
  explicit Timers(InterfaceLoop& loop) : loop(loop) {}
  TimerId callAfter(double delaySeconds, std::function<void()> callback) override {
    return loop.callAfter(delaySeconds, std::move(callback));
  }
  void cancel(TimerId id) override { loop.cancel(id); }

 private:
  InterfaceLoop& loop;
};

KeyboardBridge::KeyboardBridge(Services services)
    : services(services),
      playback(std::make_unique<Playback>(services.playback, services.audition)),
      timers(std::make_unique<Timers>(services.loop)),
      keys(std::make_unique<KeyboardHandler>(
          services.store, services.commands,
          KeyboardServices{
              .playback = *playback,
              .timers = *timers,
              .notify = [&notes =
                             services.notifications](std::string_view name) { notes.post(name); },
          })) {
  juce::Desktop::getInstance().addGlobalMouseListener(this);
}

KeyboardBridge::Services keyboardServicesOf(Workbench& workbench) {
  return {
      .store = workbench.store(),
      .commands = workbench.commands(),
      .playback = workbench.playback(),
      .audition = workbench.audition(),
      .loop = workbench.interfaceLoop(),
      .notifications = workbench.notifications(),
      .dismissals = workbench.dismissals(),
  };
}

KeyboardBridge::~KeyboardBridge() { juce::Desktop::getInstance().removeGlobalMouseListener(this); }

KeyContext KeyboardBridge::contextNow() const {
  const auto* focused = juce::Component::getCurrentlyFocusedComponent();
  return KeyContext{
      .focused = focusedElementOf(focused),
      .focusFromKeyboard = focused != nullptr && navigatingByKeyboard,
      .modalOpen = juce::Component::getCurrentlyModalComponent() != nullptr,
  };
}

void KeyboardBridge::mouseUp(const juce::MouseEvent&) {
  // Enter and Space go to a focused button only when the keyboard took the
  // focus there. A click may have left it on a button (the one clicked, one
  // JUCE passed it to, one reached by Tab before): the keys go back to the
  // window's shortcuts. Not before the release, which a button that loses
  // the focus under the pointer would not take as its click.
  auto* focused = juce::Component::getCurrentlyFocusedComponent();
  // A modal layer keeps the focus it gave itself on opening (Close, say).
  juce::Component* layer = modalLayer ? modalLayer() : nullptr;
  if (layer != nullptr && focused != nullptr && layer->isParentOf(focused)) return;
  if (focused != nullptr && focusedElementOf(focused) == FocusedElement::ActivatableControl)
    focused->giveAwayKeyboardFocus();
}

bool KeyboardBridge::keyPressed(const juce::KeyPress& key, juce::Component*) {
  if (juce::Component* layer = modalLayer ? modalLayer() : nullptr) return layer->keyPressed(key);
  return press(key, contextNow());
}

bool KeyboardBridge::press(const juce::KeyPress& key, const KeyContext& context) {
  if (key == juce::KeyPress::escapeKey && services.dismissals.escape()) return true;
  if (key.getKeyCode() == juce::KeyPress::tabKey) navigatingByKeyboard = true;
  const bool repeat = held.contains(key.getKeyCode());
  KeyEvent event = keyEventOf(key, repeat);
  if (!repeat) held[key.getKeyCode()] = event;
  return keys->handle(event, context);
}

void KeyboardBridge::release(int keyCode) {
  const auto found = held.find(keyCode);
  if (found == held.end()) return;
  KeyEvent event = found->second;
  held.erase(found);
  event.phase = KeyPhase::Release;
  event.isAutoRepeat = false;
  keys->handle(event, contextNow());
}

bool KeyboardBridge::keyStateChanged(bool, juce::Component*) {
  std::vector<int> released;
  for (const auto& [code, event] : held)
    if (!juce::KeyPress::isKeyCurrentlyDown(code)) released.push_back(code);
  for (int code : released) release(code);
  return false;
}

}  // namespace zandiro
