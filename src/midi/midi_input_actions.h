#pragma once

#include <functional>
#include <span>
#include <vector>

#include "midi/midi_devices.h"
#include "state/store.h"

namespace zandiro {

class ChordAudition;

// The sound engine's chord audition as trigger keys play it.
struct TriggerAudition {
  std::function<void(const std::vector<int>& notes)> auditionNotes;
  std::function<void()> stopAudition;  // silences every auditioned note
};

// Trigger keys playing through the synthesizer's audition.
TriggerAudition triggerAuditionOf(ChordAudition& audition);

inline constexpr const char* kMidiStepLabel = "MIDI Step Overwrite";

// A released step chord overwrites the selected card (keeping its id and
// length) with the chord the identifier names, or with the played notes as
// custom notes when it names none, then selects the next card. On the last
// card a C major card is appended first, so entry can go on.
void enterStepChord(Store& store, std::span<const int> notes);

// A trigger key went down or up: the card sounds while it is held, on the
// synth and, with an output chosen, on the MIDI output. Keys beyond the last
// card do nothing.
void triggerCard(Store& store, MidiDevices& devices, const TriggerAudition& audition,
                 const std::function<void()>& onOutputActivity, int index, bool pressed);

// The arm button: Off becomes Step, then arming flips.
void pressMidiArm(Store& store);
// The mode selector: choosing Step arms, any other mode disarms.
void chooseMidiInMode(Store& store, MidiInMode mode);

}  // namespace zandiro
