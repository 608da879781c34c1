#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/chord_notes.h"
#include "midi/midi_devices.h"
#include "state/workbench_state.h"

namespace zandiro {

// The share of a chord's length its MIDI notes are held, so a repeated note
// is released before it is struck again.
inline constexpr double kMidiGateRatio = 0.95;

// How long a chord's notes are held on the MIDI output at a tempo.
double midiNoteLengthMs(const Chord& chord, double bpm);

struct MidiChordOutput;

// Mirrors a playback run to the chosen MIDI output as block chords, whatever
// the arpeggiator does with the synth. The playback controller calls it.
class MidiPlaybackOutput {
 public:
  // `notify` sends an application-wide notification by name;
  // `audioClock` is the sound engine's audio clock in seconds.
  MidiPlaybackOutput(MidiDevices& devices, std::function<void(std::string_view)> notify,
                     std::function<double()> audioClock);

  // At Play: the output port, channel, tempo and user voicings that serve the whole run.
  void runStarted(const WorkbenchState& state);
  // The run scheduled a new chord (the first one too) to sound at
  // `audioTime`, a moment ahead. The notes go out now; the gate is measured
  // from when the chord sounds.
  void chordScheduled(const Chord& chord, double audioTime);
  // Stop or the natural end of a run: the port chosen now, not at Play,
  // gets All Notes Off. Note-offs already on their way still arrive.
  void stopped(const WorkbenchState& state);

 private:
  MidiDevices& devices;
  std::function<void(std::string_view)> notify;
  std::function<double()> audioClock;
  std::optional<std::string> runPort;
  int runChannel = 0;
  double runBpm = 100;
  UserVoicings runVoicings;
};

// The playback controller's MIDI hook, mirroring its runs through `output`.
MidiChordOutput midiChordOutputOf(MidiPlaybackOutput& output);

}  // namespace zandiro
