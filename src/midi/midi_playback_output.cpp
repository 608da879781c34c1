/*
 * Mirrors playback runs onto the chosen MIDI output. runStarted snapshots port, channel, tempo and
 * voicings for the whole run. chordScheduled then sends each chord at once, with note-offs timed
 * to the chord's audio start plus its gated length. stopped works on the port chosen at stop time.
 * midiChordOutputOf wraps these three calls as the playback controller's hook.
 */
#include "midi/midi_playback_output.h"

#include <algorithm>
#include <utility>

#include "audio/playback_controller.h"

namespace zandiro {

double midiNoteLengthMs(const Chord& chord, double bpm) {
  // The duration is taken in beats, turned into milliseconds and then gated: a 2-beat chord at 120
  // bpm is 2 × 60 / 120 × 1000 = 1000 ms, held 950 ms.
  return durationOf(chord) * 60.0 / bpm * 1000.0 * kMidiGateRatio;
}

MidiPlaybackOutput::MidiPlaybackOutput(MidiDevices& devices,
                                       std::function<void(std::string_view)> notify,
                                       std::function<double()> audioClock)
    : devices(devices), notify(std::move(notify)), audioClock(std::move(audioClock)) {}

void MidiPlaybackOutput::runStarted(const WorkbenchState& state) {
  runPort = state.midiOutPortId;
  runChannel = state.midiOutChannel - 1;
  runBpm = state.bpm;
  runVoicings = state.userVoicings;
}

void MidiPlaybackOutput::chordScheduled(const Chord& chord, double audioTime) {
  if (!runPort) return;
  // Note-ons are not held back for the scheduler's look-ahead: a stop in
  // between could not take them back, and they would start notes after it.
  const double leadMs = std::max(0.0, (audioTime - audioClock()) * 1000.0);
  devices.sendChordTimed(*runPort, chord, leadMs + midiNoteLengthMs(chord, runBpm), runChannel,
                         runVoicings);
  notify(kMidiOutNotification);
}

void MidiPlaybackOutput::stopped(const WorkbenchState& state) {
  // With no output chosen now, nothing is cleared or sent, even if the run had a port.
  if (!state.midiOutPortId) return;
  devices.clearPendingOutput(*state.midiOutPortId);
  devices.sendAllNotesOff(*state.midiOutPortId, state.midiOutChannel - 1);
}

MidiChordOutput midiChordOutputOf(MidiPlaybackOutput& output) {
  return {
      .runStarted = [&output](const WorkbenchState& state) { output.runStarted(state); },
      .chordScheduled = [&output](const Chord& chord,
                                  double audioTime) { output.chordScheduled(chord, audioTime); },
      .stopped = [&output](const WorkbenchState& state) { output.stopped(state); },
  };
}

}  // namespace zandiro
