#include "midi/midi_playback_output.h"

namespace zandiro {

double midiNoteLengthMs(const Chord& chord, double bpm) {
  return durationOf(chord) * 60.0 / bpm * 1000.0 * kMidiGateRatio;
}

MidiPlaybackOutput::MidiPlaybackOutput(MidiDevices& devices, Notification& midiOut)
    : devices(devices), midiOut(midiOut) {}

void MidiPlaybackOutput::runStarted(const WorkbenchState& state) {
  runPort = state.midiOutPortId;
  runChannel = state.midiOutChannel - 1;
  runBpm = state.bpm;
}

void MidiPlaybackOutput::chordChanged(const Chord& chord) {
  if (!runPort) return;
  devices.sendChordTimed(*runPort, chord, midiNoteLengthMs(chord, runBpm), runChannel);
  midiOut.emit();
}

void MidiPlaybackOutput::stopped(const WorkbenchState& state) {
  if (!state.midiOutPortId) return;
  devices.clearPendingOutput(*state.midiOutPortId);
  devices.sendAllNotesOff(*state.midiOutPortId, state.midiOutChannel - 1);
}

}  // namespace zandiro
