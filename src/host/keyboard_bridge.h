#pragma once

#include <functional>

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>

#include "audio/chord_audition.h"
#include "audio/playback_controller.h"
#include "host/workbench.h"
#include "loop/interface_loop.h"
#include "state/key_map.h"
#include "ui/frame/notifications.h"
#include "ui/kit/dismissal_registry.h"

namespace zandiro {

// Carries the window's key presses and releases to the key map. Escape goes
// to the open popovers first. JUCE reports no auto-repeat and no released
// key, so both are worked out from the keys held down.
class KeyboardBridge : public juce::KeyListener, private juce::MouseListener {
 public:
  struct Services {
    Store& store;
    Commands& commands;
    PlaybackController& playback;
    ChordAudition& audition;
    InterfaceLoop& loop;
    Notifications& notifications;
    DismissalRegistry& dismissals;
  };

  explicit KeyboardBridge(Services services);
  ~KeyboardBridge() override;

  // The open modal layer of the window (the help drawer), or null: while one
  // is open it takes every key that reaches the window, wherever the focus is.
  void setModalLayer(std::function<juce::Component*()> layer) { modalLayer = std::move(layer); }

  bool keyPressed(const juce::KeyPress& key, juce::Component* origin) override;
  bool keyStateChanged(bool isKeyDown, juce::Component* origin) override;

  // For tests: a press as it arrives, and the release of one held key.
  bool press(const juce::KeyPress& key, const KeyContext& context);
  void release(int keyCode);

  const KeyboardHandler& handler() const { return *keys; }

 private:
  class Playback;
  class Timers;

  KeyContext contextNow() const;
  // A press anywhere ends keyboard navigation.
  void mouseDown(const juce::MouseEvent&) override { navigatingByKeyboard = false; }
  // And once it is released, no button holds the keyboard focus.
  void mouseUp(const juce::MouseEvent&) override;

  Services services;
  std::unique_ptr<Playback> playback;
  std::unique_ptr<Timers> timers;
  std::unique_ptr<KeyboardHandler> keys;
  std::map<int, KeyEvent> held;  // key code → its press, until released
  // Focus moved with Tab since the last press: the focused control shows its ring.
  bool navigatingByKeyboard = false;
  std::function<juce::Component*()> modalLayer;
};

// The workbench's store, commands, playback, timers and popovers, as the
// keyboard reaches them.
KeyboardBridge::Services keyboardServicesOf(Workbench& workbench);

}  // namespace zandiro
