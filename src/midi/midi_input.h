#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "midi/midi_devices.h"
#include "midi/midi_stream_parser.h"
#include "state/workbench_state.h"

namespace zandiro {

// Trigger mode plays card 1 from C3 upwards, one card per semitone.
inline constexpr int kTriggerBaseNote = 48;

// The input settings, read afresh for every message.
struct MidiInputSettings {
  int channel = 0;  // 0 = every channel, else 1..16
  MidiInMode mode = MidiInMode::Off;
  bool armed = false;
  bool editing = false;  // the chord editor is in edit mode
};

struct MidiInputCallbacks {
  std::function<MidiInputSettings()> readSettings;
  std::function<void()> onInputActivity;                    // every note on and off let through
  std::function<void(std::vector<int> notes)> onStepChord;  // ascending
  std::function<void(int cardIndex, bool pressed)> onTrigger;
};

// What arriving MIDI does: the channel filter, step capture and trigger keys.
// Packed messages and running status are split into whole messages first.
class MidiInputRouter {
 public:
  explicit MidiInputRouter(MidiInputCallbacks callbacks);

  void receive(std::span<const uint8_t> data);
  // Forgets the keys held and gathered for the step being played.
  void resetCapture();

 private:
  void handleMessage(std::span<const uint8_t> message);
  void noteOn(int note, const MidiInputSettings& settings);
  void noteOff(int note, const MidiInputSettings& settings);

  MidiInputCallbacks callbacks;
  MidiStreamParser parser;
  std::set<int> held;      // keys down now
  std::set<int> gathered;  // every key pressed since no key was down
};

// Stops listening; does nothing when nothing was attached.
using DetachMidiInput = std::function<void()>;

// Listens to the input `portId` of the current access. Without an access or
// such an input nothing is attached.
DetachMidiInput attachMidiInput(const MidiDevices& devices, const std::string& portId,
                                MidiInputCallbacks callbacks);

}  // namespace zandiro
