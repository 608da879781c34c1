#pragma once

#include <functional>
#include <optional>
#include <string>

#include "midi/midi_devices.h"
#include "midi/midi_input.h"
#include "midi/midi_input_actions.h"
#include "state/store.h"

namespace zandiro {

// Keeps the chosen MIDI input attached while its mode is not Off, and
// re-attaches whenever the port, the mode or the input channel changes.
// Step chords and trigger keys go to the store; the two callbacks light the
// input and output lights.
class MidiInputListener {
 public:
  MidiInputListener(Store& store, MidiDevices& devices, TriggerAudition audition,
                    std::function<void()> onInputActivity, std::function<void()> onOutputActivity);
  MidiInputListener(const MidiInputListener&) = delete;
  MidiInputListener& operator=(const MidiInputListener&) = delete;
  ~MidiInputListener();

 private:
  struct Target {
    std::optional<std::string> port;
    MidiInMode mode = MidiInMode::Off;
    int channel = 0;
    friend bool operator==(const Target&, const Target&) = default;
  };

  void follow();
  void detach();
  MidiInputCallbacks callbacks();

  Store& store;
  MidiDevices& devices;
  TriggerAudition audition;
  std::function<void()> onInputActivity;
  std::function<void()> onOutputActivity;
  std::optional<Target> followed;
  DetachMidiInput detachInput;
  Subscription subscription;
};

}  // namespace zandiro
