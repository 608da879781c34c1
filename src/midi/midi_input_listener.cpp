#include "midi/midi_input_listener.h"

#include <utility>

namespace zandiro {

MidiInputListener::MidiInputListener(Store& store, MidiDevices& devices, TriggerAudition audition,
                                     std::function<void()> onInputActivity,
                                     std::function<void()> onOutputActivity)
    : store(store),
      devices(devices),
      audition(std::move(audition)),
      onInputActivity(std::move(onInputActivity)),
      onOutputActivity(std::move(onOutputActivity)) {
  follow();
  subscription = store.subscribe([this] { follow(); });
}

MidiInputListener::~MidiInputListener() {
  subscription.unsubscribe();
  detach();
}

void MidiInputListener::follow() {
  const WorkbenchState& state = store.state();
  const Target target{state.midiInPortId, state.midiInMode, state.midiInChannel};
  if (followed == target) return;
  // Noted first: detaching changes the store, which calls us again.
  followed = target;
  detach();
  if (target.port && target.mode != MidiInMode::Off)
    detachInput = attachMidiInput(devices, *target.port, callbacks());
}

void MidiInputListener::detach() {
  if (auto run = std::exchange(detachInput, nullptr)) run();
  // Cards held by trigger keys are let go as if their keys came up: their
  // note-offs will never arrive now, and the notes must not hang.
  const std::vector<int> held = store.state().midiTriggered;
  for (int index : held) triggerCard(store, devices, audition, onOutputActivity, index, false);
  // Indices past the last card (the progression got shorter) are only forgotten.
  const std::vector<int> left = store.state().midiTriggered;
  for (int index : left) store.setMidiTrigger(index, false);
}

MidiInputCallbacks MidiInputListener::callbacks() {
  return {
      .readSettings =
          [this] {
            const WorkbenchState& s = store.state();
            return MidiInputSettings{s.midiInChannel, s.midiInMode, s.midiInArmed, s.isEditing};
          },
      .onInputActivity = [this] { onInputActivity(); },
      .onStepChord = [this](std::vector<int> notes) { enterStepChord(store, notes); },
      .onTrigger =
          [this](int index, bool pressed) {
            triggerCard(store, devices, audition, onOutputActivity, index, pressed);
          },
  };
}

}  // namespace zandiro
