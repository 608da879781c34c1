/*
 * Turns raw bytes from one MIDI input into step chords and trigger presses. receive feeds the
 * parser, which splits the bytes into whole messages. handleMessage keeps only note messages on
 * the chosen channel. noteOn and noteOff then either gather held keys into a chord or map keys to
 * card indices. Settings are read again for every message. attachMidiInput hooks a shared router
 * to the input and returns a closure that clears the capture and unhooks it.
 */
#include "midi/midi_input.h"

#include <memory>
#include <utility>

namespace zandiro {

MidiInputRouter::MidiInputRouter(MidiInputCallbacks callbacks) : callbacks(std::move(callbacks)) {}

void MidiInputRouter::receive(std::span<const uint8_t> data) {
  parser.feed(data, [this](std::span<const uint8_t> message) { handleMessage(message); });
}

void MidiInputRouter::resetCapture() {
  held.clear();
  gathered.clear();
}

void MidiInputRouter::handleMessage(std::span<const uint8_t> message) {
  // Two-byte and one-byte messages are ignored; longer ones are read by their first three bytes,
  // and only note kinds act on them.
  if (message.size() < 3) return;
  const int kind = message[0] & 0xF0;
  // Wire channels 0..15 become 1..16 to match the setting, where 0 lets every channel through.
  const int channel = (message[0] & 0x0F) + 1;
  const int note = message[1];
  const int velocity = message[2];

  const MidiInputSettings settings = callbacks.readSettings();
  if (settings.channel != 0 && settings.channel != channel) return;
  // A note-on with velocity 0 counts as a note-off, as MIDI allows.
  if (kind == 0x90 && velocity > 0) {
    noteOn(note, settings);
  } else if (kind == 0x80 || kind == 0x90) {
    noteOff(note, settings);
  }
}

void MidiInputRouter::noteOn(int note, const MidiInputSettings& settings) {
  callbacks.onInputActivity();
  const bool stepEntry = settings.armed || settings.editing;
  if (stepEntry && settings.mode == MidiInMode::Step) {
    // The first key of a new chord clears the previous gather, so gathered survives release until
    // the next press.
    if (held.empty()) gathered.clear();
    held.insert(note);
    gathered.insert(note);
  } else if (settings.mode == MidiInMode::Trigger && note >= kTriggerBaseNote) {
    // Key 48 is card index 0 and key 49 is index 1; keys below 48 do nothing here.
    callbacks.onTrigger(note - kTriggerBaseNote, true);
  }
}

void MidiInputRouter::noteOff(int note, const MidiInputSettings& settings) {
  callbacks.onInputActivity();
  const bool stepEntry = settings.armed || settings.editing;
  if (stepEntry && settings.mode == MidiInMode::Step) {
    // Only the release of a key we saw go down ends a chord: a stray or
    // repeated note-off must not enter the last chord a second time.
    const bool wasHeld = held.erase(note) > 0;
    // A lone key is not a chord.
    if (wasHeld && held.empty() && gathered.size() >= 2)
      callbacks.onStepChord(std::vector<int>(gathered.begin(), gathered.end()));
  } else if (settings.mode == MidiInMode::Trigger && note >= kTriggerBaseNote) {
    callbacks.onTrigger(note - kTriggerBaseNote, false);
  }
}

DetachMidiInput attachMidiInput(const MidiDevices& devices, const std::string& portId,
                                MidiInputCallbacks callbacks) {
  auto access = devices.currentAccess();
  auto input = access ? access->inputs.find(portId) : nullptr;
  // With no access or no such input, the returned closure does nothing.
  if (!input) return [] {};
  auto router = std::make_shared<MidiInputRouter>(std::move(callbacks));
  // The router is shared by this callback and the detach closure, so it lives as long as either
  // still holds it.
  input->setOnMidiMessage([router](std::span<const uint8_t> data) { router->receive(data); });
  // The access is kept: a later refresh must not silence this input.
  return [access, input, router] {
    router->resetCapture();
    input->setOnMidiMessage(nullptr);
  };
}

}  // namespace zandiro
