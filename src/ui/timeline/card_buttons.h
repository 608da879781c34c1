#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

#include "ui/frame/ui_services.h"

namespace zandiro {

// What a card's own buttons do: the header selects, the lock locks, the
// audition strip sounds the chord (and sends it to the MIDI output), and a
// double-click on the card opens the chord editor.
class CardButtons {
 public:
  explicit CardButtons(UiServices& services) : services(services) {}
  ~CardButtons();

  void headerTapped(int index);
  void selectAll();
  void doubleClicked(int index, juce::ModifierKeys mods);

  void lockTapped(int index);
  void lockHeld(int index);

  void auditionStarted(int index);
  void auditionStopped(int index);
  // Silences a chord still held.
  void stopAudition();

 private:
  UiServices& services;
  std::optional<int> auditioningIndex;
};

}  // namespace zandiro
