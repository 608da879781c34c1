/*
 * Carries out what MIDI input asks of the store: step chords overwrite cards, trigger keys sound
 * cards, and the arm and mode controls set the input state. enterStepChord edits a copy of the
 * progression and commits it with one setProgression call before moving the selection. triggerCard
 * records the held state in the store first. It then plays the card on the audition and, when an
 * output port is set, on MIDI.
 */
#include "midi/midi_input_actions.h"

#include <string>
#include <utility>

#include "audio/chord_audition.h"
#include "engine/identify.h"

namespace zandiro {

namespace {

// A C major triad with the record's defaults, for entry to go on after the last card.
Chord cMajorCard() {
  Chord chord;
  chord.root = 0;
  chord.type = "Major";
  return chord;
}

}  // namespace

TriggerAudition triggerAuditionOf(ChordAudition& audition) {
  return {[&audition](const std::vector<int>& notes) { audition.auditionNotes(notes); },
          [&audition] { audition.stopAudition(); }};
}

void enterStepChord(Store& store, std::span<const int> notes) {
  const WorkbenchState& state = store.state();
  // With nothing selected, entry goes to card 0; with several selected, only the first counts. An
  // empty progression makes count 0, and the call returns here.
  const int target = state.selected.empty() ? 0 : state.selected.front();
  const int count = static_cast<int>(state.progression.size());
  if (target < 0 || target >= count) return;

  const Chord& old = state.progression[static_cast<size_t>(target)];
  Chord entered = old;
  // A named chord takes everything from the identifier except the old card's id and length;
  // otherwise the old card stays and only its customNotes change.
  if (auto named =
          identifyChord(notes, Key{state.anchor, state.mood}, nullptr, state.userVoicings)) {
    entered = std::move(*named);
    entered.id = old.id;
    entered.durationBeats = old.durationBeats;
  } else {
    entered.customNotes = std::vector<int>(notes.begin(), notes.end());
  }

  Progression next = state.progression;
  next[static_cast<size_t>(target)] = std::move(entered);
  // Entry on the last card appends a card so that target + 1 exists: with 4 cards and card 3
  // entered, card 4 is added and then selected.
  if (target == count - 1) next.push_back(makeChord(cMajorCard()));
  store.setProgression(std::move(next), kMidiStepLabel);
  store.select(target + 1);
}

void triggerCard(Store& store, MidiDevices& devices, const TriggerAudition& audition,
                 const std::function<void()>& onOutputActivity, int index, bool pressed) {
  // Indices beyond the progression, such as keys far above the trigger base, return here before
  // the store is touched.
  if (index < 0 || index >= static_cast<int>(store.state().progression.size())) return;
  store.setMidiTrigger(index, pressed);

  const WorkbenchState& state = store.state();
  const Chord chord = state.progression[static_cast<size_t>(index)];
  const UserVoicings presets = state.userVoicings;
  const std::optional<std::string> port = state.midiOutPortId;
  // The stored channel is 1..16; the devices take 0..15.
  const int channel = state.midiOutChannel - 1;
  if (pressed) {
    audition.auditionNotes(notesOf(chord, presets));
    if (port) devices.sendChordOn(*port, chord, channel, presets);
  } else {
    audition.stopAudition();
    if (port) devices.sendChordOff(*port, chord, channel, presets);
  }
  // The output light is lit only when MIDI went out, on press and release alike.
  if (port) onOutputActivity();
}

void pressMidiArm(Store& store) {
  // From Off the mode first becomes Step so arming has a mode to act in; the arm state then flips,
  // whatever it was.
  if (store.state().midiInMode == MidiInMode::Off) store.setMidiInMode(MidiInMode::Step);
  store.setMidiInArmed(!store.state().midiInArmed);
}

void chooseMidiInMode(Store& store, MidiInMode mode) {
  store.setMidiInMode(mode);
  store.setMidiInArmed(mode == MidiInMode::Step);
}

}  // namespace zandiro
